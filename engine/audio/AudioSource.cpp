/*
 * Plays its clip on one mixer channel and remembers when the clip would end, for when no channel
 * was given. Play sets both, isPlaying reads them and Stop clears them, while one-shots leave no
 * trace here.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <limits>

namespace Engine {

void AudioSource::Start() {
    if (playOnAwake)
        Play();
}

void AudioSource::Play() {
    Stop();
    if (!clip)
        return;
    m_appliedVolume = volume;
    m_channel = AudioMixer::Play(*clip, group, volume, loop);
    // A silent loop never ends by itself, hence infinity.
    m_silentEnd = loop ? std::numeric_limits<double>::infinity() : Time::unscaledTime() + clip->length();
}

void AudioSource::Stop() {
    // The mixer may have given the channel to another sound, which must not be cut.
    if (m_channel >= 0 && clip && AudioMixer::IsPlaying(m_channel, *clip))
        AudioMixer::Stop(m_channel);
    m_channel = -1;
    m_silentEnd = -1.0;
}

bool AudioSource::isPlaying() const {
    if (!clip || m_silentEnd < 0.0)
        return false;
    if (m_channel >= 0)
        return AudioMixer::IsPlaying(m_channel, *clip);
    return Time::unscaledTime() < m_silentEnd;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot)
        AudioMixer::Play(*oneShot, group, volume * volumeScale, false);
}

void AudioSource::Update() {
    if (m_channel >= 0 && volume != m_appliedVolume && clip && AudioMixer::IsPlaying(m_channel, *clip)) {
        AudioMixer::SetChannelVolume(m_channel, volume);
        m_appliedVolume = volume;
    }
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
