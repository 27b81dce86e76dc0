/*
 * Renders JSON sound descriptions into single-channel clips at 44.1 kHz. Music walks its tracks,
 * steps and chords, a plain sound goes straight to its layers, and both end in RenderLayer, which
 * adds one tone or noise burst to the shared Canvas. One seeded random generator is passed down by
 * reference, so the order in which layers and notes are rendered decides the values each draws.
 * Faults in a description travel up as exceptions to Render and Prepare, which log a warning.
 * Render does the work at once; Prepare checks the basics and leaves the rendering to a function
 * given to the clip.
 */
#include "engine/audio/AudioPatch.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

namespace Engine {

namespace {

constexpr int kRateInt = 44100;
constexpr float kRate = static_cast<float>(kRateInt);
constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;
constexpr float kLongestTail = 2.5f; // seconds a note may ring past its end

// Where the rendered samples go: a plain buffer, or one whose end wraps to its start (a loop).
struct Canvas {
    std::vector<float>& samples;
    bool wrap;
    void Add(long long index, float value) {
        const auto size = static_cast<long long>(samples.size());
        // The second remainder handles negative indices, which C++'s % leaves negative: −3 in a
        // buffer of 10 becomes 7. Without wrapping, samples outside the buffer are dropped. Writes
        // add up, so layers and notes may overlap.
        if (wrap)
            index = ((index % size) + size) % size;
        else if (index < 0 || index >= size)
            return;
        samples[static_cast<std::size_t>(index)] += value;
    }
};

// A value that may glide: a number, or [from, to].
struct Path {
    float from = 0.0f, to = 0.0f;
    static Path Read(const nlohmann::json& layer, const char* key, float fallback) {
        const auto found = layer.find(key);
        if (found == layer.end())
            return {fallback, fallback};
        // Anything but a pair is read as one number, so an array of another size throws and the
        // sound is reported as unmade.
        if (found->is_array() && found->size() == 2)
            return {(*found)[0].get<float>(), (*found)[1].get<float>()};
        return {found->get<float>(), found->get<float>()};
    }
    // glide > 0: eases from→to with that time constant; otherwise log-linear over span seconds.
    float At(float t, float glide, float span) const {
        if (from == to)
            return from;
        // After glide seconds 63 % of the way is done: 800→200 with a glide of 0.1 is at about 421
        // after 0.1 s.
        if (glide > 0.0f)
            return to + (from - to) * std::exp(-t / glide);
        const float x = std::clamp(t / std::max(span, 1e-3f), 0.0f, 1.0f);
        // Equal times cover equal ratios, which suits pitch: 200→800 is at 400 halfway. A ratio
        // needs both ends above 0, so other pairs move in a straight line.
        if (from > 0.0f && to > 0.0f)
            return from * std::pow(to / from, x);
        return from + (to - from) * x;
    }
};

// Entry k is the strength of harmonic k + 1, with zeros for harmonics a wave lacks. An explicit
// "partials" array wins over "wave", and an unknown wave name falls back to a sine.
std::vector<float> Partials(const nlohmann::json& layer) {
    if (const auto found = layer.find("partials"); found != layer.end() && found->is_array())
        return found->get<std::vector<float>>();
    const std::string wave = layer.value("wave", "sine");
    if (wave == "triangle")
        return {1.0f, 0.0f, -1.0f / 9.0f, 0.0f, 1.0f / 25.0f, 0.0f, -1.0f / 49.0f};
    if (wave == "square")
        return {1.0f, 0.0f, 1.0f / 3.0f, 0.0f, 1.0f / 5.0f, 0.0f, 1.0f / 7.0f};
    if (wave == "saw")
        return {1.0f, 1.0f / 2.0f, 1.0f / 3.0f, 1.0f / 4.0f, 1.0f / 5.0f, 1.0f / 6.0f, 1.0f / 7.0f, 1.0f / 8.0f};
    return {1.0f};
}

struct Strike {
    float at = 0.0f;        // seconds
    float length = 0.0f;    // gate: the release starts here
    float frequency = 0.0f; // the note's, 0 unpitched
    float gain = 1.0f;
};

// Renders one layer once: a tone or filtered noise under its envelope.
void RenderLayer(const nlohmann::json& layer, const Strike& strike, Canvas canvas, std::minstd_rand& random) {
    // The lower bound keeps t / attack from dividing by zero and leaves at least half a
    // millisecond of rise.
    const float attack = std::max(layer.value("attack", 0.003f), 0.0005f);
    const float decay = layer.value("decay", 0.0f);
    // With a decay the level falls to 0 unless told otherwise; without one it stays at full until
    // the gate ends.
    const float sustain = layer.value("sustain", decay > 0.0f ? 0.0f : 1.0f);
    // decay and release are rates per second, not durations: a release of 40 falls as exp(−40t),
    // so larger values die away faster.
    const float release = std::max(layer.value("release", 40.0f), 1.0f);
    const float gain = layer.value("gain", 1.0f) * strike.gain;
    const float glide = layer.value("glide", 0.0f);
    const float at = strike.at + layer.value("at", 0.0f);
    const float gate = layer.contains("length") ? layer["length"].get<float>() : strike.length;
    // exp(−6.9) is about 0.001, or −60 dB. The default release of 40 thus adds about 0.17 s, while
    // a release of 1 would need 6.9 s and is cut to 2.5.
    const float total = gate + std::min(6.9f / release, kLongestTail); // −60 dB after the gate
    const bool sineWindow = layer.value("window", "") == "sine";
    // Both are pairs of rate in Hz and depth, and a rate of 0 turns the effect off.
    const auto vibrato = layer.value("vibrato", std::vector<float>{0.0f, 0.0f});
    const auto tremolo = layer.value("tremolo", std::vector<float>{0.0f, 0.0f});
    const long long first = static_cast<long long>(std::lround(at * kRate));
    const auto count = static_cast<long long>(total * kRate);

    const bool noise = layer.value("type", "tone") == "noise";
    const Path pitch = Path::Read(layer, "freq", 0.0f);
    const float ratio = layer.value("ratio", 1.0f);
    // A layer with its own "freq" ignores the pitch of the note that triggers it; other tones
    // follow the note.
    const bool absolute = layer.contains("freq");
    const Path cutoff = Path::Read(layer, "cutoff", 1200.0f);
    const float damping = 1.0f / std::max(layer.value("q", 0.7f), 0.1f);
    const std::string filterName = layer.value("filter", "band");
    const int filter = filterName == "low" ? 0 : filterName == "high" ? 2 : 1;
    const std::vector<float> partials = Partials(layer);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    // The filter's tuning for a cutoff (a state-variable filter, stable up to a fifth of the rate).
    auto tuning = [](float cutoffHz) { return 2.0f * std::sin(kPi * std::clamp(cutoffHz, 20.0f, 9000.0f) / kRate); };
    // A cutoff that does not move needs its sine worked out just once instead of at each sample.
    const float fixedTuning = tuning(cutoff.from);
    float phase = 0.0f, low = 0.0f, band = 0.0f;
    // The decay and the release are exponentials, stepped by one factor a sample.
    const float decayStep = std::exp(-decay / kRate), releaseStep = std::exp(-release / kRate);
    float decayed = 1.0f, released = 1.0f;

    for (long long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The decay runs from the start of the note, alongside the attack, and falls from 1
        // towards sustain rather than towards 0.
        float envelope = std::min(t / attack, 1.0f) * (sustain + (1.0f - sustain) * decayed);
        decayed *= decayStep;
        // The release multiplies whatever level the decay has reached, so it joins on without a
        // step.
        if (t > gate) {
            envelope *= released;
            released *= releaseStep;
        }
        if (sineWindow)
            envelope *= std::sin(kPi * std::clamp(t / std::max(gate, 1e-3f), 0.0f, 1.0f));
        // The factor swings between 1 − depth and 1: a depth of 0.4 gives 0.6…1, so tremolo only
        // lowers the level.
        if (tremolo[0] > 0.0f)
            envelope *= 1.0f - tremolo[1] * 0.5f * (1.0f + std::sin(kTau * tremolo[0] * t));
        float value = 0.0f;
        if (noise) {
            const float f = cutoff.from == cutoff.to ? fixedTuning : tuning(cutoff.At(t, glide, gate));
            // The order matters: high uses the low and band of the previous sample, band then uses
            // the new high, and low the new band. All three are updated whichever one is heard.
            const float high = white(random) - low - damping * band;
            band += f * high;
            low += f * band;
            value = filter == 0 ? low : filter == 2 ? high : band;
        } else {
            float frequency = (absolute ? pitch.At(t, glide, gate) : strike.frequency) * ratio;
            if (vibrato[0] > 0.0f)
                frequency *= 1.0f + vibrato[1] * std::sin(kTau * vibrato[0] * t);
            // The phase is summed sample by sample rather than computed from t, so a gliding or
            // vibrating frequency bends the wave without jumps.
            phase += kTau * frequency / kRate;
            if (phase > kTau * 64.0f)
                phase -= kTau * 64.0f; // keeps the phase precise; every partial repeats over 2π
            // sin((k+1)x) = 2 cos x sin(kx) − sin((k−1)x): one sine and one cosine a sample for every partial.
            const float twiceCos = 2.0f * std::cos(phase);
            float previous = 0.0f, current = std::sin(phase);
            // Harmonics at or above 0.45 of the rate, 19845 Hz, are left out, as they would come
            // near or fold back from half the rate. A 5000 Hz tone keeps three; the fourth would
            // be 20000 Hz. The test runs at each sample because the frequency may move.
            for (std::size_t k = 0; k < partials.size() && frequency * static_cast<float>(k + 1) < kRate * 0.45f; ++k) {
                value += partials[k] * current;
                const float next = twiceCos * current - previous;
                previous = current;
                current = next;
            }
        }
        canvas.Add(first + i, value * envelope * gain);
    }
}

// A layer with "repeat" sounds several times, each a little different in time, pitch and level.
void RenderRepeated(const nlohmann::json& layer, Strike strike, Canvas canvas, std::minstd_rand& random) {
    const auto repeat = layer.find("repeat");
    if (repeat == layer.end()) {
        RenderLayer(layer, strike, canvas, random);
        return;
    }
    const int count = repeat->value("count", 1);
    const float every = repeat->value("every", 0.1f), jitter = repeat->value("jitter", 0.0f);
    const float spread = repeat->value("spread", 0.0f), vary = repeat->value("vary", 0.0f);
    const float fade = repeat->value("fade", 0.0f); // each repeat this much quieter than the last (0…1)
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // A copy, because each round writes its own "freq" into it. RenderLayer does not read
    // "repeat", so the copy may keep it.
    nlohmann::json varied = layer;
    const Path pitch = Path::Read(layer, "freq", 0.0f);
    for (int n = 0; n < count; ++n) {
        Strike one = strike;
        one.at += static_cast<float>(n) * every + unit(random) * jitter;
        // vary only lowers the level: 0.4 gives a factor between 0.6 and 1. fade compounds: with
        // 0.2, the repeat at n = 3 plays at 0.8³, about 0.51.
        one.gain *= (1.0f - vary * 0.5f * (1.0f + unit(random))) * std::pow(1.0f - fade, static_cast<float>(n));
        const float bend = 1.0f + spread * unit(random);
        one.frequency *= bend;
        // A layer with its own pitch ignores one.frequency, so the bend has to be applied to its
        // "freq" too. Scaling both ends by the same factor keeps the shape of the glide.
        if (layer.contains("freq"))
            varied["freq"] = {pitch.from * bend, pitch.to * bend};
        RenderLayer(varied, one, canvas, random);
    }
}

void RenderLayers(const nlohmann::json& layers, const Strike& strike, Canvas canvas, std::minstd_rand& random) {
    for (const auto& layer : layers)
        RenderRepeated(layer, strike, canvas, random);
}

// The notes of a track's pattern, one word a step.
std::vector<std::string> Words(const std::string& pattern) {
    std::vector<std::string> words;
    std::istringstream in(pattern);
    for (std::string word; in >> word;)
        if (word != "|")
            words.push_back(word);
    return words;
}

// How long the description's clip is, in frames; throws where it has no length.
std::size_t Frames(const nlohmann::json& sound) {
    if (sound.contains("tracks")) {
        // Four bars of four beats at tempo 120 last 16 × 0.5 s = 8 s, or 352800 frames. Prepare
        // announces this count and RenderMusic sizes its buffer with it, so both agree.
        const float beat = 60.0f / sound.at("tempo").get<float>();
        const float beats = static_cast<float>(sound.value("bars", 4) * sound.value("beatsPerBar", 4));
        return static_cast<std::size_t>(beats * beat * kRate);
    }
    const auto frames = static_cast<std::size_t>(sound.at("length").get<float>() * kRate);
    if (frames == 0)
        throw std::runtime_error("no length");
    return frames;
}

void RenderMusic(const nlohmann::json& sound, const nlohmann::json& instruments, std::vector<float>& samples,
                 std::minstd_rand& random) {
    const float beat = 60.0f / sound.at("tempo").get<float>();
    const float beats = static_cast<float>(sound.value("bars", 4) * sound.value("beatsPerBar", 4));
    samples.assign(Frames(sound), 0.0f);
    // Music loops unless told otherwise, so notes that ring past the end continue at the start and
    // the seam carries their tails.
    Canvas canvas{samples, sound.value("loop", true)};
    for (const auto& track : sound.at("tracks")) {
        const std::string name = track.at("instrument").get<std::string>();
        // This check has to come before instruments[name]: on a const JSON object, [] requires the
        // key to exist.
        if (!instruments.contains(name))
            throw std::runtime_error("no instrument '" + name + "'");
        const auto& instrument = instruments[name];
        const float step = track.value("step", 1.0f) * beat;
        const float gain = track.value("gain", 1.0f);
        const std::vector<std::string> words = Words(track.at("notes").get<std::string>());
        // An empty pattern has no word to pick, and the remainder by words.size() below would
        // divide by zero.
        if (words.empty())
            continue;
        const int steps = static_cast<int>(std::lround(beats * beat / step));
        for (int s = 0; s < steps; ++s) {
            // A pattern shorter than the piece repeats: 8 words over 32 steps play four times.
            const std::string& word = words[static_cast<std::size_t>(s) % words.size()];
            if (word == "-" || word == ".")
                continue;
            int held = 1; // "-" after a note lengthens it by a step each
            // The count follows the pattern round its end but stops at the end of the piece. "C4 -
            // - ." holds for 3 steps, which at 0.25 s a step opens the gate for 0.75 s.
            while (s + held < steps && words[static_cast<std::size_t>(s + held) % words.size()] == "-")
                ++held;
            std::istringstream chord(word);
            for (std::string note; std::getline(chord, note, '+');) {
                // A word that is no note gives 0 Hz. Tones that follow the note are then silent,
                // while noise and layers with their own "freq" still sound, so any other word can
                // trigger a drum.
                const float frequency = AudioPatch::NoteFrequency(note);
                RenderLayers(instrument.at("layers"), {static_cast<float>(s) * step, static_cast<float>(held) * step, frequency, gain},
                             canvas, random);
            }
        }
    }
}

// Fades the first and last milliseconds so the clip cannot start or stop with a click.
void SoftEdges(std::vector<float>& samples, float seconds) {
    // Each ramp takes at most half the clip, so the two do not overlap in a short one. 0.004 s is
    // 176 samples, and the outermost ones become 0.
    const std::size_t ramp = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < ramp; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(ramp);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

} // namespace

// Reads a capital letter, an optional # or b and one octave digit; characters after the digit are
// ignored. Anything else gives 0, which RenderMusic treats as unpitched.
float AudioPatch::NoteFrequency(const std::string& note) {
    static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        return 0.0f;
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#' || note[at] == 'b')
        semitone += note[at++] == '#' ? 1 : -1;
    if (at >= note.size() || !std::isdigit(static_cast<unsigned char>(note[at])))
        return 0.0f;
    const int octave = note[at] - '0';
    // Semitones away from A4, which is 9 above C4. C4 gives −9 and about 261.6 Hz; F#3 gives −12 +
    // 6 − 9 = −15 and about 185 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

namespace {

std::vector<float> RenderSamples(const nlohmann::json& sound, const nlohmann::json& instruments) {
    // With a fixed default seed, rendering the same description again gives the same noise and the
    // same variations.
    std::minstd_rand random(sound.value("seed", 1u));
    std::vector<float> samples;
    const bool loop = sound.value("loop", sound.contains("tracks"));
    if (sound.contains("tracks")) {
        RenderMusic(sound, instruments, samples, random);
    } else {
        samples.assign(Frames(sound), 0.0f);
        // The gate is the whole sound and the note frequency is 0, so a tone here needs its own
        // "freq" to be heard. Frames has already thrown if "length" is missing.
        RenderLayers(sound.at("layers"), {0.0f, sound["length"].get<float>(), 0.0f, 1.0f}, Canvas{samples, loop}, random);
    }
    AudioSynth::Normalise(samples, sound.value("peak", 0.7f));
    // A loop gets no fades: they would put a dip at the seam where its end runs on into its start.
    if (!loop)
        SoftEdges(samples, sound.value("fade", 0.004f));
    return samples;
}

void WarnUnmade(const std::string& name, const std::exception& error) {
    Log::Warning("The sound '" + name + "' cannot be made (" + error.what() + "); it stays silent");
}

} // namespace

// Returns null when the description cannot be rendered. AudioMixer::Play answers a null clip with
// −1, so a broken sound simply does not play.
std::shared_ptr<AudioClip> AudioPatch::Render(const std::string& name, const nlohmann::json& sound,
                                              const nlohmann::json& instruments) {
    try {
        return std::make_shared<AudioClip>(name, RenderSamples(sound, instruments), kRateInt);
    } catch (const std::exception& error) {
        WarnUnmade(name, error);
        return nullptr;
    }
}

std::shared_ptr<AudioClip> AudioPatch::Prepare(const std::string& name, const nlohmann::json& sound,
                                               const nlohmann::json& instruments) {
    try {
        // Length and instrument names are checked now, so those mistakes show at load. Mistakes
        // inside the layers come up only when the samples are made.
        const std::size_t frames = Frames(sound);
        for (const auto& track : sound.value("tracks", nlohmann::json::array()))
            if (!instruments.contains(track.at("instrument").get<std::string>()))
                throw std::runtime_error("no instrument '" + track.at("instrument").get<std::string>() + "'");
        // The function may run long after this call, so it holds copies of the name and both JSON
        // values. It also catches its own exceptions, because the outer try has ended by then, and
        // returns an empty buffer in place of the sound.
        return std::make_shared<AudioClip>(name, frames, kRateInt, [name, sound, instruments] {
            try {
                return RenderSamples(sound, instruments);
            } catch (const std::exception& error) {
                WarnUnmade(name, error);
                return std::vector<float>{};
            }
        });
    } catch (const std::exception& error) {
        WarnUnmade(name, error);
        return nullptr;
    }
}

} // namespace Engine
