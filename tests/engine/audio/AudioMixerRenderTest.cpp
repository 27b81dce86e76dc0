// The mixer rendered offline: what it writes is what a device would have played.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPatch.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

constexpr int kRate = AudioMixer::kSampleRate;

std::shared_ptr<AudioClip> Sine(float seconds, float amplitude, float radiansPerSample = 0.06f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(static_cast<float>(i) * radiansPerSample);
    return std::make_shared<AudioClip>("sine", std::move(samples), kRate);
}

std::shared_ptr<AudioClip> Level(float seconds, float value) {
    return std::make_shared<AudioClip>("level", std::vector<float>(static_cast<std::size_t>(seconds * kRate), value), kRate);
}

// Interleaved stereo of the next seconds.
std::vector<float> Render(double seconds) {
    AudioMixer::StartCapture();
    AudioMixer::Advance(seconds);
    return AudioMixer::TakeCapture();
}

float Peak(const std::vector<float>& stereo, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, stereo.size()); ++i)
        peak = std::max(peak, std::abs(stereo[i]));
    return peak;
}

float LargestStep(const std::vector<float>& stereo) {
    float step = 0.0f;
    for (std::size_t i = 2; i < stereo.size(); ++i)
        step = std::max(step, std::abs(stereo[i] - stereo[i - 2]));
    return step;
}

class MixerRender : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::SetSilent(true);
        AudioMixer::StopAll();
        AudioMixer::ResetParameters();
        Render(0.05); // every glide settles
    }
    void TearDown() override {
        AudioMixer::StopAll();
        AudioMixer::ResetParameters();
        AudioMixer::SetPaused(false);
    }
};

} // namespace

TEST_F(MixerRender, VoicesPlayAtTheirGroupsVolumeAndPan) {
    AudioMixer::SetFloat("Sfx", -6.0206f); // half
    const int voice = AudioMixer::Play(Level(1.0f, 0.5f), AudioGroup::Sfx, {.volume = 0.5f, .pan = 1.0f});
    ASSERT_GE(voice, 0);
    const auto right = Render(0.2);
    EXPECT_NEAR(right[right.size() - 1], 0.125f, 1e-3f) << "0.5 × voice 0.5 × Sfx 0.5, all on the right";
    EXPECT_NEAR(right[right.size() - 2], 0.0f, 1e-3f);
    AudioMixer::Stop(voice);

    AudioMixer::SetFloat("Music", AudioMixer::kSilentDecibels);
    AudioMixer::Play(Level(1.0f, 0.5f), AudioGroup::Music);
    EXPECT_LT(Peak(Render(0.3), 2 * kRate / 10), 1e-6f) << "Music at −80 dB is silent";
    AudioMixer::SetFloat("Music", -40.0f);
    const auto quiet = Render(0.2);
    EXPECT_NEAR(quiet.back(), 0.5f * 0.7071f * 0.01f, 1e-4f) << "−40 dB is a hundredth";
}

TEST_F(MixerRender, TheLimiterKeepsEightLoudVoicesUnderFullScale) {
    for (int i = 0; i < 8; ++i)
        AudioMixer::Play(Sine(1.0f, 0.9f, 0.05f + 0.001f * static_cast<float>(i)), AudioGroup::Sfx);
    const auto mix = Render(1.0);
    EXPECT_LE(Peak(mix), AudioMixer::kLimiterCeiling + 1e-5f);
    EXPECT_GT(Peak(mix), 0.5f) << "squeezed, not silenced";
}

TEST_F(MixerRender, StopsFadesAndSwitchesGlideInsteadOfClicking) {
    // A sine of amplitude 0.5 moves at most 0.03 between samples; a cut would jump by up to 0.5.
    const int voice = AudioMixer::Play(Sine(3.0f, 0.5f), AudioGroup::Sfx, {.fadeIn = 0.0f});
    auto mix = Render(0.1);
    AudioMixer::SetFloat("Master", AudioMixer::kSilentDecibels); // the sound switch, mid-note
    auto after = Render(0.2);
    mix.insert(mix.end(), after.begin(), after.end());
    EXPECT_EQ(Peak(after, after.size() / 2), 0.0f) << "silent once the switch glided down";
    AudioMixer::SetFloat("Master", 0.0f);
    after = Render(0.1);
    mix.insert(mix.end(), after.begin(), after.end());
    AudioMixer::Stop(voice);
    after = Render(0.1);
    mix.insert(mix.end(), after.begin(), after.end());
    EXPECT_FALSE(AudioMixer::IsPlaying(voice));
    EXPECT_EQ(AudioMixer::playingVoices(), 0) << "the faded voice is freed";
    EXPECT_LT(LargestStep(mix), 0.035f);
}

TEST_F(MixerRender, DucksDipTheGroupAndComeBack) {
    AudioMixer::Play(Level(5.0f, 0.5f), AudioGroup::Music, {.loop = true});
    const float full = Render(0.2).back();
    AudioMixer::Duck(AudioGroup::Music, -20.0f, 0.5f);
    EXPECT_NEAR(Render(0.4).back() / full, 0.1f, 0.01f) << "−20 dB while the sting plays";
    EXPECT_NEAR(Render(2.0).back() / full, 1.0f, 0.01f) << "back once it is over";
    AudioMixer::Duck(AudioGroup::Music, -30.0f, -1.0f);
    EXPECT_LT(Render(5.0).back() / full, 0.04f) << "a held duck stays";
    AudioMixer::Unduck(AudioGroup::Music);
    EXPECT_NEAR(Render(2.0).back() / full, 1.0f, 0.01f);
}

TEST_F(MixerRender, APausedMixerFallsSilentAndHoldsEveryVoiceWhereItIs) {
    const int voice = AudioMixer::Play(Level(0.5f, 0.5f), AudioGroup::Sfx);
    Render(0.1);
    AudioMixer::SetPaused(true);
    const auto paused = Render(2.0);
    EXPECT_LT(Peak(paused, paused.size() / 10), 1e-6f);
    EXPECT_TRUE(AudioMixer::IsPlaying(voice)) << "held, not ended";
    AudioMixer::SetPaused(false);
    EXPECT_GT(Peak(Render(0.2)), 0.3f);
    Render(0.3);
    EXPECT_FALSE(AudioMixer::IsPlaying(voice)) << "the rest of the clip played after the pause";
}

TEST_F(MixerRender, LoopsWrapAndOneShotsEnd) {
    const int loop = AudioMixer::Play(Level(0.1f, 0.3f), AudioGroup::Sfx, {.loop = true});
    const int once = AudioMixer::Play(Level(0.1f, 0.3f), AudioGroup::Sfx);
    Render(1.0);
    EXPECT_TRUE(AudioMixer::IsPlaying(loop));
    EXPECT_FALSE(AudioMixer::IsPlaying(once));
    EXPECT_EQ(AudioMixer::Play(nullptr, AudioGroup::Sfx), -1);
    for (int i = 0; i < AudioMixer::kVoices; ++i)
        AudioMixer::Play(Level(1.0f, 0.0f), AudioGroup::Sfx);
    EXPECT_EQ(AudioMixer::Play(Level(1.0f, 0.0f), AudioGroup::Sfx), -1) << "every voice busy: dropped";
}

// Without a listener the mixer skips the mixing, but its voices must end, loop, fade out and hold
// through a pause on the very frames they would have while mixed: the game asks whether they play.
TEST_F(MixerRender, UnheardVoicesMoveOnExactlyAsMixedOnes) {
    // A clip whose samples count up tells, once heard again, which sample the voice had reached.
    auto counting = [](int frames, int rate) {
        std::vector<float> samples(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / 100000.0f;
        return std::make_shared<AudioClip>("counting", std::move(samples), rate);
    };
    // Steps of whole frames, so that both runs move by the same frames whatever fraction of one
    // the mixer carried over from before.
    auto seconds = [](int frames) {
        const double value = frames / static_cast<double>(kRate);
        EXPECT_EQ(value * kRate, frames);
        return value;
    };
    // Each run plays the same voices through the same steps; only whether it is captured differs.
    auto run = [&](bool heard) {
        AudioMixer::StopAll();
        AudioMixer::SetPaused(false);
        Render(0.05);
        std::vector<int> voices = {
            AudioMixer::Play(counting(8515, kRate), AudioGroup::Sfx),                      // ends
            AudioMixer::Play(counting(3001, kRate), AudioGroup::Music, {.loop = true}),    // loops
            AudioMixer::Play(counting(20011, kRate), AudioGroup::Sfx, {.fadeIn = 0.05f}), // fades in
            AudioMixer::Play(counting(30011, kRate), AudioGroup::Sfx),                     // is stopped
            AudioMixer::Play(counting(9001, kRate / 2), AudioGroup::Sfx, {.loop = true}),  // resampled
        };
        // After each step: which voices play, and how many are still sounding (a fading one too).
        std::vector<std::vector<int>> playing;
        auto step = [&](int frames) {
            if (heard)
                Render(seconds(frames));
            else
                AudioMixer::Advance(seconds(frames));
            std::vector<int> now;
            for (int voice : voices)
                now.push_back(AudioMixer::IsPlaying(voice));
            now.push_back(AudioMixer::playingVoices());
            playing.push_back(now);
        };
        for (int frames : {573, 4410, 4, 2205})
            step(frames);
        // Frame by frame where the one-shot ends (frame 8515) and the stopped voice's fade does.
        AudioMixer::Stop(voices[3], 0.03f);
        for (int frames : {1321, 1, 1, 1, 2205})
            step(frames);
        AudioMixer::SetPaused(true);
        for (int frames : {176, 8820, 22050})
            step(frames);
        AudioMixer::SetPaused(false);
        for (int frames : {132, 926, 13230})
            step(frames);
        // Where the looping music stands shows once the rest is silent: its samples count up, so
        // the first one heard over the step to the next is the sample it had reached.
        AudioMixer::SetFloat("Sfx", AudioMixer::kSilentDecibels);
        Render(seconds(8820));
        const auto heardNext = Render(seconds(2));
        AudioMixer::SetFloat("Sfx", AudioMixer::kFullDecibels);
        return std::make_pair(playing, std::lround(heardNext[0] / (heardNext[2] - heardNext[0])));
    };
    const auto mixed = run(true);
    const auto skipped = run(false);
    ASSERT_EQ(skipped.first.size(), mixed.first.size());
    for (std::size_t i = 0; i < mixed.first.size(); ++i)
        EXPECT_EQ(skipped.first[i], mixed.first[i]) << "which voices play after step " << i;
    EXPECT_GT(mixed.second, 0);
    EXPECT_EQ(skipped.second, mixed.second) << "the looping music resumed at another sample";
}

TEST(AudioPatch, NotesNameTheirFrequencies) {
    struct Case {
        const char* note;
        float hertz;
    };
    for (const Case& c : std::vector<Case>{{"A4", 440.0f}, {"A3", 220.0f}, {"C4", 261.63f}, {"C#4", 277.18f},
                                           {"Bb2", 116.54f}, {"G6", 1567.98f}, {"x", 0.0f}, {"H4", 0.0f}, {"C", 0.0f}}) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(AudioPatch::NoteFrequency(c.note), c.hertz, 0.02f);
    }
}

TEST(AudioPatch, DescriptionsRenderTheSameCleanClipEveryTime) {
    const auto effect = nlohmann::json::parse(R"({"length": 0.3, "peak": 0.8, "layers": [
        {"type": "tone", "freq": [190, 135], "glide": 0.03, "decay": 28},
        {"type": "noise", "filter": "band", "cutoff": 1500, "decay": 70, "gain": 0.5,
         "repeat": {"count": 3, "every": 0.05, "jitter": 0.01, "vary": 0.5}}]})");
    const auto clip = AudioPatch::Render("knock", effect, {});
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.3f, 1e-3f);
    EXPECT_NEAR(Peak(clip->samples()), 0.8f, 1e-4f);
    EXPECT_EQ(clip->samples().front(), 0.0f) << "faded in";
    EXPECT_EQ(clip->samples().back(), 0.0f) << "faded out";
    EXPECT_EQ(AudioPatch::Render("knock", effect, {})->samples(), clip->samples());

    const auto instruments = nlohmann::json::parse(R"({"pluck": {"layers": [{"type": "tone", "wave": "triangle", "decay": 6}]}})");
    const auto music = nlohmann::json::parse(R"({"tempo": 120, "bars": 1, "tracks": [
        {"instrument": "pluck", "step": 1, "notes": "C4 E4 - G5+C6"}]})");
    const auto loop = AudioPatch::Render("tune", music, instruments);
    ASSERT_TRUE(loop);
    EXPECT_NEAR(loop->length(), 2.0f, 1e-3f) << "a bar of four beats at 120";
    // The last chord rings past the end and wraps to the start, so the seam is continuous.
    EXPECT_GT(std::abs(loop->samples().front()) + std::abs(loop->samples()[10]), 1e-4f);
    EXPECT_LT(std::abs(loop->samples().front() - loop->samples().back()), 0.05f);
}

// A clip made on first use knows its length at once, is rendered only when read, and then holds
// exactly what rendering at once gives; a voice of it ends on time while nobody listens.
TEST_F(MixerRender, APreparedClipIsRenderedOnlyWhenHeard) {
    const auto instruments = nlohmann::json::parse(R"({"pluck": {"layers": [{"type": "tone", "wave": "triangle", "decay": 6}]}})");
    const auto music = nlohmann::json::parse(R"({"tempo": 120, "bars": 1, "tracks": [
        {"instrument": "pluck", "step": 1, "notes": "C4 E4 - G5+C6"}]})");
    const auto effect = nlohmann::json::parse(R"({"length": 0.3, "layers": [{"type": "tone", "freq": 190, "decay": 28}]})");
    for (const auto& sound : {music, effect}) {
        const auto rendered = AudioPatch::Render("sound", sound, instruments);
        const auto prepared = AudioPatch::Prepare("sound", sound, instruments);
        ASSERT_TRUE(rendered && prepared);
        EXPECT_EQ(prepared->length(), rendered->length());
        EXPECT_EQ(prepared->frames(), rendered->samples().size());
        EXPECT_FALSE(prepared->made());

        const int voice = AudioMixer::Play(prepared, AudioGroup::Sfx);
        AudioMixer::Advance(prepared->length() / 2.0f);
        EXPECT_TRUE(AudioMixer::IsPlaying(voice) || sound.contains("tracks"));
        EXPECT_FALSE(prepared->made()) << "rendered though nobody listened";
        Render(1.0 / kRate);
        EXPECT_TRUE(prepared->made()) << "heard, so rendered";
        EXPECT_EQ(prepared->samples(), rendered->samples());
        AudioMixer::StopAll();
    }
}

TEST(AudioPatch, ABrokenDescriptionIsLoggedAndSilent) {
    LogCapture log;
    const auto tuba = nlohmann::json::parse(R"({"tempo": 90, "tracks": [{"instrument": "tuba", "notes": "C3"}]})");
    for (auto make : {&AudioPatch::Render, &AudioPatch::Prepare}) {
        EXPECT_EQ(make("nothing", nlohmann::json::object(), {}), nullptr);
        EXPECT_EQ(make("band", tuba, {}), nullptr);
    }
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "The sound 'band' cannot be made (no instrument 'tuba'); it stays silent"));
    // Broken deeper than its length shows: warned about when first rendered, and silent.
    const auto odd = AudioPatch::Prepare("odd", nlohmann::json::parse(R"({"length": 0.1, "layers": 3})"), {});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->samples(), std::vector<float>(odd->frames(), 0.0f));
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const LogCapture::Line& line) {
        return line.level == Log::Level::Warning && line.message.starts_with("The sound 'odd' cannot be made (");
    }));
}
