/*
 * Keeps the one voice begun by Play in m_voice, with -1 for none. Update passes on volume changes
 * alone; a new clip, group, pan or loop waits for the next Play. One-shot voices aren't
 * remembered, so their volume is fixed at the start.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

void AudioSource::Awake() { AudioSystem::Ensure(); }

void AudioSource::Start() {
    if (playOnAwake)
        Play();
}

void AudioSource::Play() {
    // Stopping comes before the clip check, so Play with no clip still silences the old voice.
    Stop();
    if (!clip)
        return;
    m_appliedVolume = volume;
    m_voice = AudioMixer::Play(clip, group, {.volume = volume, .pan = pan, .loop = loop});
}

void AudioSource::Stop() {
    AudioMixer::Stop(m_voice);
    m_voice = -1;
}

bool AudioSource::isPlaying() const { return AudioMixer::IsPlaying(m_voice); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot)
        AudioMixer::Play(oneShot, group, {.volume = volume * volumeScale, .pan = pan});
}

void AudioSource::Update() {
    if (volume != m_appliedVolume && AudioMixer::IsPlaying(m_voice)) {
        AudioMixer::SetVoiceVolume(m_voice, volume);
        m_appliedVolume = volume;
    }
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
