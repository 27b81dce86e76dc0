#pragma once

#include <string>

namespace Engine {

class AudioClip;

enum class AudioGroup { Music, Sfx };

// The sound output over SDL_mixer, with the exposed volume parameters "Master", "Music" and
// "Sfx" in decibels: −80 dB is silent, 0 dB is full volume. A group plays at Master × its own.
// Without a device (headless, or none on the machine) everything works and nothing is heard;
// that is logged once.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kFullDecibels = 0.0f;

    // Opens the device; later plays open it on demand. driver picks SDL's audio driver ("" for
    // the default, "dummy" for a device that plays into nothing). False when there is none.
    static bool Open(const std::string& driver = "");
    static void Close();
    // Silent never opens a device (headless runs).
    static void SetSilent(bool silent);
    static bool deviceOpen();
    // Grows on every open, so chunks made for a closed device are remade.
    static unsigned deviceSession();

    // False (with a warning) for a parameter that is not exposed. Values are clamped to −80…0 dB.
    static bool SetFloat(const std::string& parameter, float decibels);
    static bool GetFloat(const std::string& parameter, float& decibels);
    // Restores every parameter to 0 dB.
    static void ResetParameters();

    static float DecibelsToVolume(float decibels); // 0…1
    static float VolumeToDecibels(float volume);   // −80…0
    static float GroupVolume(AudioGroup group);    // linear, master included

    // The channel it plays on, or −1 when nothing can be heard.
    static int Play(const AudioClip& clip, AudioGroup group, float volume, bool loop);
    static void SetChannelVolume(int channel, float volume);
    static void Stop(int channel);
    static bool IsPlaying(int channel, const AudioClip& clip);
};

} // namespace Engine
