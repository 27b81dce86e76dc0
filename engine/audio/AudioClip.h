#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// A sound in memory: mono samples in −1…1, mixed by the AudioMixer whether or not a device is open.
// A clip can also be made on first use: its length is known at once and its samples are made when
// first read, so a run that never mixes it (headless, nobody listening) never makes them.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
    // `make` gives the samples when they are first read; they are cut or padded to `frames`.
    AudioClip(std::string name, std::size_t frames, int sampleRate, std::function<std::vector<float>()> make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<float>& samples() const;
    std::size_t frames() const { return m_frames; }
    bool made() const { return m_made; } // the samples are in memory
    int sampleRate() const { return m_sampleRate; }
    float length() const; // seconds

private:
    std::string m_name;
    mutable std::vector<float> m_samples;
    std::size_t m_frames;
    int m_sampleRate;
    mutable std::function<std::vector<float>()> m_make;
    mutable std::once_flag m_making;
    mutable std::atomic<bool> m_made;
};

} // namespace Engine
