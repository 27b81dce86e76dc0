#pragma once

#include <string>
#include <vector>

namespace Engine {

// A sound in memory: mono samples in −1…1, mixed by the AudioMixer whether or not a device is open.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<float>& samples() const { return m_samples; }
    int sampleRate() const { return m_sampleRate; }
    float length() const; // seconds

private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_sampleRate;
};

} // namespace Engine
