#pragma once

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// A sound in memory: mono samples in −1…1. Turned into the device's format the first time it is
// played on an open device, so clips can be made before (or without) any audio device.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<float>& samples() const { return m_samples; }
    int sampleRate() const { return m_sampleRate; }
    float length() const; // seconds

    // The device-format chunk; null when no device is open or conversion failed.
    Mix_Chunk* Chunk() const;
    // Drops the converted chunk (the device closed).
    void ReleaseChunk() const;

private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_sampleRate;
    mutable Mix_Chunk* m_chunk = nullptr;
    mutable std::vector<unsigned char> m_converted;
    mutable unsigned m_deviceSession = 0;
};

} // namespace Engine
