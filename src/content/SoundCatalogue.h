#pragma once

#include "engine/audio/AudioMixer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Zibbet {

// What a sound effect is: its clip's description and how it plays.
struct SoundCue {
    Engine::AudioGroup group = Engine::AudioGroup::Sfx;
    float volume = 1.0f;
    bool loop = false;
    float duck = 0.0f; // decibels the music dips while it plays (0: no dip)
    nlohmann::json sound;
};

// The game's sounds and music as written in assets/audio/ (effects.json, music.json): every clip is
// made the first time it is asked for and kept; the engine's synthesiser renders its samples when
// they are first mixed (or all at once, RenderAll). A missing or broken file is logged and leaves
// the game silent, never stopped.
class SoundCatalogue {
public:
    // The catalogue of the assets folder, read on first use.
    static SoundCatalogue& Shared();
    explicit SoundCatalogue(const std::filesystem::path& folder);

    const SoundCue* Cue(const std::string& name) const;
    std::shared_ptr<const Engine::AudioClip> Clip(const std::string& cue);
    // A music track by its own name, or by the name of the place it is played in.
    std::shared_ptr<const Engine::AudioClip> Music(const std::string& trackOrPlace);
    std::string TrackFor(const std::string& trackOrPlace) const;

    std::vector<std::string> cueNames() const;
    std::vector<std::string> trackNames() const;
    float musicVolume() const { return m_musicVolume; }
    float crossfadeSeconds() const { return m_crossfade; }
    // Renders every clip not rendered yet; the bytes all rendered clips hold.
    std::size_t RenderAll();
    // Renders the first effect or track not rendered yet; false once every one is.
    bool RenderNext();

private:
    std::map<std::string, SoundCue> m_cues;
    std::map<std::string, nlohmann::json> m_tracks;
    std::map<std::string, std::string> m_places;
    nlohmann::json m_instruments = nlohmann::json::object();
    float m_musicVolume = 0.5f;
    float m_crossfade = 1.0f;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> m_rendered; // by cue, or "music/" + track
};

} // namespace Zibbet
