#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {

class AudioClip;

// Plays a clip on a mixer group: once, looped, or as overlapping one-shots.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    AudioGroup group = AudioGroup::Sfx;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f; // 0…1, on top of the mixer's group volume
    float pan = 0.0f;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays the clip over whatever this source is playing; Stop does not cut it.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    int m_voice = -1;
    float m_appliedVolume = 1.0f;
};

} // namespace Engine
