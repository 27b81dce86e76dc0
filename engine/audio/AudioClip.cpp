/*
 * Keeps mono float samples and turns them into a chunk in the open device's format when one is
 * asked for. Chunk caches that result with the session number it was made in and reuses it while
 * the session matches. ReleaseChunk drops the cache but not the float samples, so the clip can be
 * converted again later.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace Engine {

// A rate below 1 becomes 1, so length() never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_sampleRate(std::max(sampleRate, 1)) {}

AudioClip::~AudioClip() { ReleaseChunk(); }

float AudioClip::length() const { return static_cast<float>(m_samples.size()) / static_cast<float>(m_sampleRate); }

void AudioClip::ReleaseChunk() const {
    if (m_chunk && AudioMixer::deviceOpen() && AudioMixer::deviceSession() == m_deviceSession) {
        // A channel still mixing these samples must stop before they go.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_GetChunk(channel) == m_chunk)
                Mix_HaltChannel(channel);
        Mix_FreeChunk(m_chunk); // the samples belong to m_converted, only the header is freed
    }
    m_chunk = nullptr;
    m_converted.clear();
}

Mix_Chunk* AudioClip::Chunk() const {
    if (!AudioMixer::deviceOpen() || m_samples.empty())
        return nullptr;
    if (m_chunk && m_deviceSession == AudioMixer::deviceSession())
        return m_chunk;
    // A chunk from another session may have the wrong format, so conversion starts again from the
    // float samples.
    m_chunk = nullptr;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        return nullptr;
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, AUDIO_F32SYS, 1, m_sampleRate, format, static_cast<Uint8>(channels), frequency) < 0) {
        Log::Warning("The sound '" + m_name + "' cannot be converted for the audio device: " + SDL_GetError());
        return nullptr;
    }
    const auto bytes = m_samples.size() * sizeof(float);
    conversion.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate size. 100
    // samples are 400 bytes, and a len_mult of 4 makes the buffer 1600.
    m_converted.assign(bytes * static_cast<std::size_t>(std::max(conversion.len_mult, 1)), 0);
    std::memcpy(m_converted.data(), m_samples.data(), bytes);
    conversion.buf = m_converted.data();
    if (conversion.needed && SDL_ConvertAudio(&conversion) < 0) {
        Log::Warning("The sound '" + m_name + "' failed to convert: " + SDL_GetError());
        return nullptr;
    }
    m_converted.resize(static_cast<std::size_t>(conversion.needed ? conversion.len_cvt : conversion.len));
    // The chunk points into m_converted without copying it, so the trim comes first and the buffer
    // must stay put while the chunk lives.
    m_chunk = Mix_QuickLoad_RAW(m_converted.data(), static_cast<Uint32>(m_converted.size()));
    m_deviceSession = AudioMixer::deviceSession();
    return m_chunk;
}

} // namespace Engine
