#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Engine {

class AudioClip;

// Renders a sound from a compact description: layers of tones (a wave or a list of partials, a
// pitch that glides, vibrato) and filtered noise (a cutoff that sweeps), each with an attack, a
// decay, a sustain and a release, placed in time, optionally repeated with seeded variation.
//
//   {"length": 0.3, "peak": 0.8, "layers": [
//     {"type": "tone", "wave": "sine", "freq": [125, 55], "glide": 0.03, "decay": 16},
//     {"type": "noise", "filter": "low", "cutoff": 700, "decay": 45, "gain": 0.6}]}
//
// A piece of music adds a tempo and tracks of notes played by named instruments (each a list of
// layers whose "ratio" follows the note):
//
//   {"tempo": 112, "bars": 4, "loop": true, "tracks": [
//     {"instrument": "pluck", "step": 0.5, "notes": "C4 E4 G4 - . E4 | A3+C4+E4 ..."}]}
//
// Notes are names with an octave (C4, F#3, Bb2), "+" joins a chord, "-" holds the previous note,
// "." rests, "|" is only for the eye, and any other word ("x") strikes an unpitched instrument.
// A loop's tails wrap round to its start, so it repeats seamlessly. The same description always
// makes the same samples.
class AudioPatch {
public:
    // Null, with a warning naming the sound, when the description cannot be rendered.
    static std::shared_ptr<AudioClip> Render(const std::string& name, const nlohmann::json& sound,
                                             const nlohmann::json& instruments);
    // The same clip made when first heard: its length at once, its samples on first read. Null,
    // with the warning, for a description without a length or naming an instrument it lacks; one
    // that fails later, while rendering, is warned about then and stays silent.
    static std::shared_ptr<AudioClip> Prepare(const std::string& name, const nlohmann::json& sound,
                                              const nlohmann::json& instruments);
    // The frequency of a note name ("A4" is 440 Hz); 0 when it is not one.
    static float NoteFrequency(const std::string& note);
};

} // namespace Engine
