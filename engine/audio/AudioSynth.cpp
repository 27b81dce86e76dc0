/*
 * Each effect fills a zeroed buffer by formula, summing sine tones and seeded noise under
 * envelopes, then hands it to Finish, which sets the level, fades the edges and moves the samples
 * into a new clip. The music loop alone skips Finish, because its end must run straight into its
 * start. Nothing is cached: generators, phases and filter states are locals, so a call repeats the
 * same samples but pays for the whole synthesis again.
 */
#include "engine/audio/AudioSynth.h"

#include "engine/audio/AudioClip.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Engine {

namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr float kRate = static_cast<float>(AudioSynth::kSampleRate);

// The fraction of a sample is dropped: 0.035 s at 44100 Hz is 1543.5, giving 1543 samples.
std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }


// Fades the first and last milliseconds so no clip starts or stops with a click of its own.
void SoftEdges(std::vector<float>& samples, float seconds = 0.004f) {
    // Half the size is the limit, so the two ramps never overlap; with 0 or 1 samples the ramp is
    // 0 and the division below is not reached. The default 0.004 s gives 176 samples.
    const std::size_t ramp = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < ramp; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(ramp);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

std::shared_ptr<AudioClip> Finish(const char* name, std::vector<float> samples, float peak) {
    // Levelling comes first, so a loudest sample lying inside a ramp ends up below peak, never
    // above it.
    AudioSynth::Normalise(samples, peak);
    SoftEdges(samples);
    return std::make_shared<AudioClip>(name, std::move(samples), AudioSynth::kSampleRate);
}

} // namespace

std::shared_ptr<AudioClip> AudioSynth::Click() {
    auto samples = Silence(0.035f);
    std::minstd_rand random(1);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float envelope = std::exp(-t * 180.0f);
        // The noise carries both decays, 180 + 600 = 780 per second, so it fades within a few
        // milliseconds and leaves the tone.
        samples[i] = envelope * (std::sin(kTau * 1850.0f * t) * 0.8f + noise(random) * 0.25f * std::exp(-t * 600.0f));
    }
    return Finish("click", std::move(samples), 0.6f);
}

std::shared_ptr<AudioClip> AudioSynth::Whoosh() {
    auto samples = Silence(0.5f);
    std::minstd_rand random(2);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Here t is the fraction of the clip played, 0 to 1, not seconds as in the other effects.
        const float t = static_cast<float>(i) / static_cast<float>(samples.size());
        // A state-variable filter swept up and back down: air rushing past and away.
        const float cutoff = 300.0f + 1500.0f * std::sin(glm::pi<float>() * t);
        const float f = 2.0f * std::sin(glm::pi<float>() * cutoff / kRate);
        // The order matters: high uses the low and band of the previous sample, band then takes in
        // high, and low takes in the new band. The 0.7 is damping; a smaller factor rings more
        // around the cutoff.
        const float high = noise(random) - low - 0.7f * band;
        band += f * high;
        low += f * band;
        const float envelope = std::pow(std::sin(glm::pi<float>() * t), 2.0f);
        samples[i] = band * envelope;
    }
    return Finish("whoosh", std::move(samples), 0.55f);
}

std::shared_ptr<AudioClip> AudioSynth::Thud() {
    auto samples = Silence(0.3f);
    std::minstd_rand random(3);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float phase = 0.0f, smoothed = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float pitch = 55.0f + 70.0f * std::exp(-t * 30.0f); // the knock drops as it rings out
        // Phase is summed step by step because the pitch moves, from 125 Hz towards 55 Hz;
        // sin(kTau * pitch * t) would bend the sweep, as each pitch change would also shift all
        // the time already elapsed.
        phase += kTau * pitch / kRate;
        // A one-pole low-pass: each sample moves 8% of the way to the new noise value, which dulls
        // the hiss.
        smoothed += 0.08f * (noise(random) - smoothed);
        samples[i] = std::sin(phase) * std::exp(-t * 16.0f) + smoothed * 1.5f * std::exp(-t * 45.0f);
    }
    return Finish("thud", std::move(samples), 0.8f);
}

std::shared_ptr<AudioClip> AudioSynth::Cheer() {
    const float seconds = 2.4f;
    auto samples = Silence(seconds);
    std::minstd_rand random(4);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The roar: filtered noise swelling and fading.
    float low = 0.0f, band = 0.0f;
    const float f = 2.0f * std::sin(glm::pi<float>() * 900.0f / kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float high = (unit(random) * 2.0f - 1.0f) - low - 1.2f * band;
        band += f * high;
        low += f * band;
        // Rises over 0.25 s, holds until 0.5 s, then decays; at the 2.4 s end about 7% is left.
        const float swell = std::min(t / 0.25f, 1.0f) * std::exp(-std::max(t - 0.5f, 0.0f) * 1.4f);
        samples[i] = band * swell * 0.6f;
    }
    // Voices: vowel-like tones gliding up, each starting a little apart.
    for (int voice = 0; voice < 28; ++voice) {
        // All voices draw from the generator the roar used, so adding, removing or reordering a
        // draw changes every later voice. The latest possible end is 0.4 + 1.8 = 2.2 s, inside the
        // 2.4 s buffer.
        const float start = unit(random) * 0.4f, length = 0.6f + unit(random) * 1.2f;
        const float base = 220.0f + unit(random) * 380.0f, glide = 1.1f + unit(random) * 0.35f;
        const float vibratoRate = 5.0f + unit(random) * 3.0f;
        float phase = 0.0f;
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(length * kRate);
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The glide reaches its full ratio after 0.3 s and stays there, while vibrato sways
            // the result by 2% either way.
            const float pitch = base * (1.0f + (glide - 1.0f) * std::min(t / 0.3f, 1.0f)) *
                                (1.0f + 0.02f * std::sin(kTau * vibratoRate * t));
            phase += kTau * pitch / kRate;
            const float envelope = std::sin(glm::pi<float>() * t / length);
            const float tone = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase);
            samples[first + i] += tone * envelope * 0.12f;
        }
    }
    return Finish("cheer", std::move(samples), 0.7f);
}

std::shared_ptr<AudioClip> AudioSynth::MusicLoop() {
    // Four bars at 112 beats a minute: C, G, A minor, F; a plucked arpeggio over soft pads.
    const float beat = 60.0f / 112.0f;
    const int bars = 4;
    // 16 beats of 60/112 s, about 8.57 s. The length must stay a whole number of bars or the
    // repeat falls off the beat.
    auto samples = Silence(beat * 4.0f * static_cast<float>(bars));
    const float chords[4][3] = {{261.63f, 329.63f, 392.0f}, {196.0f, 246.94f, 293.66f},
                                {220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}};
    auto add = [&](float at, float length, float frequency, float gain, float decay) {
        const auto first = static_cast<std::size_t>(at * kRate);
        const auto count = static_cast<std::size_t>(length * kRate);
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            // A 10 ms attack avoids a click at the note's start; the decay rate then separates
            // pads (0.6) from plucks (6).
            const float envelope = std::min(t / 0.01f, 1.0f) * std::exp(-t * decay);
            const float tone = std::sin(kTau * frequency * t) + 0.3f * std::sin(kTau * 2.0f * frequency * t);
            // Wrapping keeps the loop seamless: a tail that runs past the end sounds at the start.
            samples[(first + i) % samples.size()] += tone * envelope * gain;
        }
    };
    for (int bar = 0; bar < bars; ++bar) {
        const float barStart = static_cast<float>(bar) * beat * 4.0f;
        for (float note : chords[bar])
            add(barStart, beat * 4.0f, note * 0.5f, 0.12f, 0.6f);
        // Eight half-beat steps cycle through the three chord notes, an octave up from step 4:
        // indices 0 1 2 0, then 1 2 0 1 doubled. Notes last a whole beat, so neighbours overlap,
        // and the final one, starting at beat 15.5, wraps half a beat into the opening.
        for (int step = 0; step < 8; ++step)
            add(barStart + static_cast<float>(step) * beat * 0.5f, beat, chords[bar][step % 3] * (step >= 4 ? 2.0f : 1.0f),
                0.18f, 6.0f);
    }
    // Only the level is set: faded edges would leave a dip at each repeat.
    AudioSynth::Normalise(samples, 0.5f);
    return std::make_shared<AudioClip>("music", std::move(samples), kSampleRate);
}

void AudioSynth::Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // All-zero or empty input is left as it is, which avoids dividing by zero.
    if (loudest > 0.0f)
        for (float& sample : samples)
            sample *= peak / loudest;
}

} // namespace Engine
