/*
 * Plays sound cues and one looping music track by looking them up in the shared catalogue and
 * handing their clips to the mixer. Both paths start the audio system and prepare the samples
 * before mixing, and raise onPlayed at the end. Music() holds the state shared between calls:
 * PlayMusic uses it to avoid restarting a track, CoverWithAdvertisement to act only on a change.
 */
#include "core/GameSounds.h"

#include "content/SoundCatalogue.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace Zibbet {

namespace {

constexpr float kUnderAdvertisementDecibels = -30.0f;

struct MusicState {
    std::string track;
    // -1 until the first track has been started.
    int voice = -1;
    bool covered = false;
};

MusicState& Music() {
    static MusicState state;
    return state;
}

// A clip not warmed up yet is made here, on the game's thread, never in the sound device's callback.
void MakeBeforeMixing(const Engine::AudioClip& clip) {
    if (!Engine::AudioMixer::silent())
        clip.samples();
}

} // namespace

int GameSounds::Play(const std::string& cue, float volume, float pan) {
    SoundCatalogue& catalogue = SoundCatalogue::Shared();
    const SoundCue* entry = catalogue.Cue(cue);
    const auto clip = catalogue.Clip(cue);
    // An unknown cue or one without a clip gives -1, the same kind of negative result as a refused
    // voice below.
    if (!entry || !clip)
        return -1;
    Engine::AudioSystem::Ensure();
    MakeBeforeMixing(*clip);
    const int voice = Engine::AudioMixer::Play(clip, entry->group, {.volume = entry->volume * volume, .pan = pan, .loop = entry->loop});
    if (voice < 0)
        return voice;
    // Only a negative duck lowers the music, and for the length of this clip; a refused voice has
    // already returned, so it never ducks.
    if (entry->duck < 0.0f)
        Engine::AudioMixer::Duck(Engine::AudioGroup::Music, entry->duck, clip->length());
    onPlayed.Invoke(cue, entry->group);
    return voice;
}

void GameSounds::Stop(int voice, float fadeSeconds) { Engine::AudioMixer::Stop(voice, fadeSeconds); }

void GameSounds::PlayMusic(const std::string& trackOrPlace) {
    SoundCatalogue& catalogue = SoundCatalogue::Shared();
    const std::string track = catalogue.TrackFor(trackOrPlace);
    MusicState& music = Music();
    // Asking for the current track leaves it running, but one whose voice has ended is started
    // again.
    if (track.empty() || (track == music.track && Engine::AudioMixer::IsPlaying(music.voice)))
        return;
    const auto clip = catalogue.Music(track);
    // Returning before Stop keeps the old music playing when the new track has no clip.
    if (!clip)
        return;
    Engine::AudioSystem::Ensure();
    MakeBeforeMixing(*clip);
    const float crossfade = catalogue.crossfadeSeconds();
    // The old voice fades out over the same time the new one fades in.
    Engine::AudioMixer::Stop(music.voice, crossfade);
    music.voice = Engine::AudioMixer::Play(
        clip, Engine::AudioGroup::Music, {.volume = catalogue.musicVolume(), .loop = true, .fadeIn = crossfade});
    music.track = track;
    onPlayed.Invoke(track, Engine::AudioGroup::Music);
}

void GameSounds::CoverWithAdvertisement(bool covered) {
    MusicState& music = Music();
    // Repeated calls with the same value do nothing, so the groups are ducked once and released
    // once per advertisement.
    if (covered == music.covered)
        return;
    music.covered = covered;
    for (const Engine::AudioGroup group : {Engine::AudioGroup::Music, Engine::AudioGroup::Sfx}) {
        if (covered)
            Engine::AudioMixer::Duck(group, kUnderAdvertisementDecibels, -1.0f);
        else
            Engine::AudioMixer::Unduck(group);
    }
}

// With a silent mixer nothing is rendered and the answer is false.
bool GameSounds::PrepareNext() {
    return !Engine::AudioMixer::silent() && SoundCatalogue::Shared().RenderNext();
}

} // namespace Zibbet
