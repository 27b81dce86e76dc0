/*
 * Loads the sound descriptions of one folder into tables of cues, tracks and places, then prepares
 * clips from them on request. The constructor does all the reading; after it only m_rendered
 * changes, filled by Clip and Music at the first request for a name. RenderNext and RenderAll go
 * through these same two methods, so what they render is what later callers receive.
 */
#include "content/SoundCatalogue.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPatch.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetsFolder.h"

#include <fstream>

namespace Zibbet {

namespace {

// Both failures return an empty object, so callers can search the result by key without a check of
// their own.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Engine::Log::Error("SoundCatalogue - " + path.string() + " cannot be read; those sounds stay silent");
        return nlohmann::json::object();
    }
    // The last argument turns parse exceptions off: a syntax error comes back as a discarded
    // value. A well-formed file whose root is an array is refused too, as the lookups need keys.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Error("SoundCatalogue - " + path.string() + " is not valid JSON; those sounds stay silent");
        return nlohmann::json::object();
    }
    return parsed;
}

// A key that is absent or holds the wrong type gives the fallback, so "volume": "loud" plays at
// 1.0 instead of stopping the load.
template <class T> T Value(const nlohmann::json& object, const char* key, T fallback) {
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    try {
        return found->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

} // namespace

SoundCatalogue& SoundCatalogue::Shared() {
    static SoundCatalogue catalogue(Engine::AssetsFolder::Path() / "audio");
    return catalogue;
}

SoundCatalogue::SoundCatalogue(const std::filesystem::path& folder) {
    const nlohmann::json effects = ReadJson(folder / "effects.json");
    if (const auto cues = effects.find("cues"); cues != effects.end() && cues->is_object())
        for (const auto& [name, entry] : cues->items()) {
            // A cue without a sound is left out of the table, so Cue answers null for it.
            if (!entry.is_object() || !entry.contains("sound"))
                continue;
            SoundCue cue;
            // Only the exact text "Music" selects the music group; other spellings play as Sfx.
            cue.group = Value<std::string>(entry, "group", "Sfx") == "Music" ? Engine::AudioGroup::Music : Engine::AudioGroup::Sfx;
            cue.volume = Value(entry, "volume", 1.0f);
            cue.loop = Value(entry, "loop", false);
            cue.duck = Value(entry, "duck", 0.0f);
            cue.sound = entry["sound"];
            m_cues.emplace(name, std::move(cue));
        }
    const nlohmann::json music = ReadJson(folder / "music.json");
    // The member's own default serves as the fallback, so a file without these keys keeps 0.5 and
    // 1 second.
    m_musicVolume = Value(music, "volume", m_musicVolume);
    m_crossfade = Value(music, "crossfade", m_crossfade);
    if (const auto instruments = music.find("instruments"); instruments != music.end() && instruments->is_object())
        m_instruments = *instruments;
    if (const auto tracks = music.find("tracks"); tracks != music.end() && tracks->is_object())
        for (const auto& [name, track] : tracks->items())
            m_tracks.emplace(name, track);
    if (const auto places = music.find("places"); places != music.end() && places->is_object())
        for (const auto& [place, track] : places->items())
            if (track.is_string())
                m_places.emplace(place, track.get<std::string>());
}

// The pointer stays valid as long as the catalogue, since m_cues does not change after
// construction.
const SoundCue* SoundCatalogue::Cue(const std::string& name) const {
    const auto found = m_cues.find(name);
    return found == m_cues.end() ? nullptr : &found->second;
}

std::shared_ptr<const Engine::AudioClip> SoundCatalogue::Clip(const std::string& cue) {
    // Null results are kept as well, so an unknown cue is looked up and warned about once.
    if (const auto done = m_rendered.find(cue); done != m_rendered.end())
        return done->second;
    const SoundCue* entry = Cue(cue);
    if (!entry) {
        Engine::Log::Warning("SoundCatalogue - no sound '" + cue + "'");
        return m_rendered[cue] = nullptr;
    }
    return m_rendered[cue] = Engine::AudioPatch::Prepare(cue, entry->sound, m_instruments);
}

// A track's own name wins over a place of the same name. A place whose track is not in m_tracks
// gives an empty string.
std::string SoundCatalogue::TrackFor(const std::string& trackOrPlace) const {
    if (m_tracks.contains(trackOrPlace))
        return trackOrPlace;
    const auto place = m_places.find(trackOrPlace);
    return place != m_places.end() && m_tracks.contains(place->second) ? place->second : std::string();
}

std::shared_ptr<const Engine::AudioClip> SoundCatalogue::Music(const std::string& trackOrPlace) {
    const std::string track = TrackFor(trackOrPlace);
    if (track.empty())
        return nullptr;
    // The prefix keeps a track apart from a cue of the same name in the shared map. Two places
    // with one track also share its clip.
    const std::string key = "music/" + track;
    if (const auto done = m_rendered.find(key); done != m_rendered.end())
        return done->second;
    return m_rendered[key] = Engine::AudioPatch::Prepare(track, m_tracks.at(track), m_instruments);
}

std::vector<std::string> SoundCatalogue::cueNames() const {
    std::vector<std::string> names;
    for (const auto& [name, cue] : m_cues)
        names.push_back(name);
    return names;
}

std::vector<std::string> SoundCatalogue::trackNames() const {
    std::vector<std::string> names;
    for (const auto& [name, track] : m_tracks)
        names.push_back(name);
    return names;
}

// Starts from the first name at each call and passes over clips already made or null, effects
// before tracks. One clip a call lets LoadRoutine spread the work over frames.
bool SoundCatalogue::RenderNext() {
    for (const std::string& cue : cueNames())
        if (const auto clip = Clip(cue); clip && !clip->made()) {
            clip->samples();
            return true;
        }
    for (const std::string& track : trackNames())
        if (const auto clip = Music(track); clip && !clip->made()) {
            clip->samples();
            return true;
        }
    return false;
}

std::size_t SoundCatalogue::RenderAll() {
    while (RenderNext()) {
    }
    // Counted after the loop, when the clips are made: 48000 samples of 4 bytes add 192000.
    std::size_t bytes = 0;
    for (const auto& [name, clip] : m_rendered)
        if (clip)
            bytes += clip->samples().size() * sizeof(float);
    return bytes;
}

} // namespace Zibbet
