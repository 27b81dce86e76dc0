#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;

enum class AudioGroup { Music, Sfx };

// How one voice plays a clip.
struct AudioVoice {
    float volume = 1.0f;    // 0…1, on top of the group's volume
    float pan = 0.0f;       // −1 left … 1 right
    bool loop = false;
    float fadeIn = 0.0f;    // seconds from silence to volume
};

// The game's sound output: a software mixer of voices on two groups under a master bus, with the
// exposed volume parameters "Master", "Music" and "Sfx" in decibels (−80 dB is silent, 0 dB full;
// a group plays at Master × its own). Every gain glides instead of jumping, a stopped voice fades
// out, and a limiter on the master bus keeps the mix under full scale, so nothing clicks or clips.
//
// The mix is pulled by SDL's audio device when one is open. Without a device (headless runs, no
// sound card) the mixer still runs, on the clock that calls Advance, and can capture what it mixes,
// so a test reads exactly what would have been heard.
class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kFullDecibels = 0.0f;
    static constexpr int kSampleRate = 44100;
    static constexpr int kVoices = 32;
    static constexpr float kLimiterCeiling = 0.89f; // −1 dBFS

    // Opens the device; later plays open it on demand. driver picks SDL's audio driver ("" for
    // the default, "dummy" or "disk" for tests). False when there is none.
    static bool Open(const std::string& driver = "");
    static void Close();
    // Silent never opens a device (headless runs); the mixer keeps running on Advance.
    static void SetSilent(bool silent);
    static bool silent();
    static bool deviceOpen();

    // False (with a warning) for a parameter that is not exposed. Values are clamped to −80…0 dB.
    static bool SetFloat(const std::string& parameter, float decibels);
    static bool GetFloat(const std::string& parameter, float& decibels);
    // Restores every parameter to 0 dB.
    static void ResetParameters();

    static float DecibelsToVolume(float decibels); // 0…1
    static float VolumeToDecibels(float volume);   // −80…0
    static float GroupVolume(AudioGroup group);    // linear, master included

    // A voice id (never reused), or −1 when every voice is busy or the clip is empty.
    static int Play(std::shared_ptr<const AudioClip> clip, AudioGroup group, const AudioVoice& voice = {});
    static void SetVoiceVolume(int voice, float volume, float seconds = 0.0f);
    // Fades the voice out over seconds (a few milliseconds at least, so it never clicks).
    static void Stop(int voice, float seconds = 0.0f);
    static void StopAll();
    static bool IsPlaying(int voice);
    static int playingVoices();

    // Lowers a group by decibels for holdSeconds, then lets it come back (music under a sting).
    // A held duck (holdSeconds < 0) stays until Unduck.
    static void Duck(AudioGroup group, float decibels, float holdSeconds);
    static void Unduck(AudioGroup group);
    // A paused mixer fades to silence and holds every voice where it is.
    static void SetPaused(bool paused);
    static bool paused();

    // Mixes interleaved stereo frames (what the device pulls).
    static void Render(float* stereo, int frames);
    // Runs the mixer for seconds of audio when no device pulls it; does nothing while one does.
    static void Advance(double seconds);
    // While capturing, everything Advance mixes is kept (interleaved stereo).
    static void StartCapture();
    static std::vector<float> TakeCapture();
    static std::size_t capturedFrames();
};

} // namespace Engine
