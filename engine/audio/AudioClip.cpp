#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_sampleRate(std::max(sampleRate, 1)) {}

float AudioClip::length() const { return static_cast<float>(m_samples.size()) / static_cast<float>(m_sampleRate); }

} // namespace Engine
