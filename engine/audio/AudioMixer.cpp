/*
 * Keeps one shared mixer state: the device flags, three decibel levels, and a group and volume for
 * each channel. Play opens the device on demand, gets the clip's chunk, starts it on a free
 * channel and records its settings. The volume setters change that record or the levels and pass
 * the result on to SDL_mixer. The session number ties a chunk to the device it was made for, and
 * AudioClip compares it before reusing or freeing one.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr int kChannels = 32;

struct ChannelState {
    AudioGroup group = AudioGroup::Sfx;
    float volume = 1.0f;
};

struct MixerState {
    bool open = false;
    bool silent = false;
    bool failed = false; // a failed open is not retried on every sound
    unsigned session = 0;
    float masterDb = 0.0f, musicDb = 0.0f, sfxDb = 0.0f;
    std::array<ChannelState, kChannels> channels{};
};

MixerState& State() {
    static MixerState state;
    return state;
}

float* Parameter(const std::string& name) {
    MixerState& state = State();
    if (name == "Master")
        return &state.masterDb;
    if (name == "Music")
        return &state.musicDb;
    if (name == "Sfx")
        return &state.sfxDb;
    return nullptr;
}

// Multiplies the group's linear volume by the channel's own and scales it to SDL_mixer's range.
// With Master at 0 dB, Sfx at −6 dB and a channel volume of 0.5, that is 0.501 × 0.5 × 128, which
// rounds to 32.
void ApplyChannelVolume(int channel) {
    const ChannelState& entry = State().channels[static_cast<std::size_t>(channel)];
    const float linear = std::clamp(AudioMixer::GroupVolume(entry.group) * entry.volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(linear * MIX_MAX_VOLUME)));
}

// Only this on-demand path respects the silent and failed flags. A direct call to Open checks
// neither, so it can try again after a failure.
bool EnsureOpen() {
    MixerState& state = State();
    if (state.open)
        return true;
    if (state.silent || state.failed)
        return false;
    return AudioMixer::Open();
}

} // namespace

bool AudioMixer::Open(const std::string& driver) {
    MixerState& state = State();
    if (state.open)
        return true;
    // SDL reads the driver hint while the audio subsystem starts, so it has to be set before that.
    if (!driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (!state.failed)
            Log::Info(std::string("No audio device, sounds are silent: ") + SDL_GetError());
        state.failed = true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    state.open = true;
    state.failed = false;
    // Close raises the number too: the first open gives 1, closing gives 2 and reopening gives 3.
    ++state.session;
    return true;
}

void AudioMixer::Close() {
    MixerState& state = State();
    if (!state.open)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
    state.failed = false;
    ++state.session; // chunks of the closed device must not be freed through the new one
}

void AudioMixer::SetSilent(bool silent) {
    State().silent = silent;
    if (silent)
        Close();
}

bool AudioMixer::deviceOpen() { return State().open; }
unsigned AudioMixer::deviceSession() { return State().session; }

// NaN and both infinities are stored as −80 dB, so even plus infinity silences the parameter.
bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    float* value = Parameter(parameter);
    if (!value) {
        Log::Warning("The audio mixer has no parameter '" + parameter + "'");
        return false;
    }
    *value = std::isfinite(decibels) ? std::clamp(decibels, kSilentDecibels, kFullDecibels) : kSilentDecibels;
    // Sounds already playing follow the new level at once. With no device open the value is just
    // stored, and Play applies it later.
    if (State().open)
        for (int channel = 0; channel < kChannels; ++channel)
            ApplyChannelVolume(channel);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) {
    const float* value = Parameter(parameter);
    if (!value)
        return false;
    decibels = *value;
    return true;
}

void AudioMixer::ResetParameters() {
    for (const char* name : {"Master", "Music", "Sfx"})
        SetFloat(name, kFullDecibels);
}

float AudioMixer::DecibelsToVolume(float decibels) {
    // The negated test also sends NaN to silence. Above the floor, −20 dB gives 0.1.
    if (!(decibels > kSilentDecibels))
        return 0.0f;
    return std::min(std::pow(10.0f, decibels / 20.0f), 1.0f);
}

float AudioMixer::VolumeToDecibels(float volume) {
    // 0.0001 is exactly −80 dB, so anything at or below it, and NaN, gets the floor without
    // reaching the logarithm.
    if (!(volume > 0.0001f))
        return kSilentDecibels;
    return std::clamp(20.0f * std::log10(volume), kSilentDecibels, kFullDecibels);
}

float AudioMixer::GroupVolume(AudioGroup group) {
    const MixerState& state = State();
    // Multiplying linear volumes adds their decibels: −6 dB on both Master and Music gives about
    // 0.25, or −12 dB.
    return DecibelsToVolume(state.masterDb) * DecibelsToVolume(group == AudioGroup::Music ? state.musicDb : state.sfxDb);
}

int AudioMixer::Play(const AudioClip& clip, AudioGroup group, float volume, bool loop) {
    if (!EnsureOpen())
        return -1;
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk)
        return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
        return -1; // every channel busy: this sound is dropped, as a phone's mixer would
    // Channels are reused and SDL_mixer keeps a channel's volume between sounds, so the old
    // settings must be replaced on every play.
    State().channels[static_cast<std::size_t>(channel)] = {group, std::clamp(volume, 0.0f, 1.0f)};
    ApplyChannelVolume(channel);
    return channel;
}

void AudioMixer::SetChannelVolume(int channel, float volume) {
    if (!State().open || channel < 0 || channel >= kChannels)
        return;
    State().channels[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyChannelVolume(channel);
}

void AudioMixer::Stop(int channel) {
    if (State().open && channel >= 0 && channel < kChannels)
        Mix_HaltChannel(channel);
}

bool AudioMixer::IsPlaying(int channel, const AudioClip& clip) {
    if (!State().open || channel < 0 || channel >= kChannels)
        return false;
    // The channel may have passed to another sound since, so its chunk must also be this clip's.
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == clip.Chunk();
}

} // namespace Engine
