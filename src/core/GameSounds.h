#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"

#include <string>

namespace Zibbet {

// The game's one way to make a sound: cues and music tracks by name, from the sound catalogue
// (assets/audio/), on the mixer groups the player's settings control. Screens and the match call
// it in one line where something happens; a cue that does not exist is logged once and silent.
class GameSounds {
public:
    // Every cue or track that starts, with its group: for tools and tests that follow what is heard.
    static inline Engine::Event<std::string, Engine::AudioGroup> onPlayed;

    // Plays a cue at its own volume × volume, panned −1 (left) … 1 (right). The voice, or −1.
    // A cue with a duck lowers the music while it plays.
    static int Play(const std::string& cue, float volume = 1.0f, float pan = 0.0f);
    // Fades a voice started by Play out (a looped cue plays until stopped).
    static void Stop(int voice, float fadeSeconds = 0.4f);

    // Crossfades to a track, named itself or after the place it is played in ("menu", "beach",
    // "snowy_cabin"). The same track again changes nothing; an unknown name keeps what plays.
    static void PlayMusic(const std::string& trackOrPlace);

    // While an advertisement covers the screen the game keeps quiet under it.
    static void CoverWithAdvertisement(bool covered);

    // Renders one effect or track nobody has heard yet, so a running game makes them a frame at a
    // time ahead of their first use instead of all before its menu shows. False once every one is
    // made, and at once where nobody listens (headless: a clip is made only if a capture mixes it).
    static bool PrepareNext();
};

} // namespace Zibbet
