/*
 * Holds a clip's samples, either given up front or produced by a stored function on first read;
 * both ways fix the frame count at construction, so the length never needs the samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_frames(m_samples.size()),
      m_sampleRate(std::max(sampleRate, 1)), m_made(true) {}

AudioClip::AudioClip(std::string name, std::size_t frames, int sampleRate, std::function<std::vector<float>()> make)
    : m_name(std::move(name)), m_frames(frames), m_sampleRate(std::max(sampleRate, 1)), m_make(std::move(make)),
      m_made(false) {}

const std::vector<float>& AudioClip::samples() const {
    if (!m_made)
        std::call_once(m_making, [this] {
            m_samples = m_make();
            m_samples.resize(m_frames, 0.0f);
            m_make = nullptr;
            // Set last, so a thread that sees true finds the samples complete; others wait in
            // call_once.
            m_made = true;
        });
    return m_samples;
}

// 22050 frames at 44100 give 0.5; the constructors keep the rate at 1 or more, so this never
// divides by zero.
float AudioClip::length() const { return static_cast<float>(m_frames) / static_cast<float>(m_sampleRate); }

} // namespace Engine
