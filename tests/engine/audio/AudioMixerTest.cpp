/*
 * Checks the mixer's volume arithmetic, the playing state of AudioSource components and the clips
 * the synth builds, without judging anything by ear. The mixer is reached through static calls, so
 * its parameters and its device outlive a test, and the fixture puts them back before and after
 * each one. Tests with a source build a World and let a HeadlessRunner step game time. With no
 * device open that time also moves the voices; an open device moves them by its own clock.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

// Every test starts from full volume and, unless it opens one, no device.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::SetSilent(true);
        AudioMixer::ResetParameters();
    }
    void TearDown() override {
        // A device left open would keep game time from moving the voices in the tests that follow.
        AudioMixer::Close();
        AudioMixer::ResetParameters();
    }
};

std::shared_ptr<AudioClip> Tone(float seconds) {
    // One channel at 44100 samples a second: 0.5 s gives 22050 samples, which is the length the
    // source tests count on.
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100.0f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
    return std::make_shared<AudioClip>("tone", std::move(samples), 44100);
}

} // namespace

TEST_F(Audio, DecibelsMapToLinearVolume) {
    struct Case {
        float decibels;
        float volume;
    };
    // Volume is 10^(dB/20), so −20 dB gives 0.1. From −80 dB down the result is 0, gains above 0
    // dB are capped at 1, and NaN has to come out as 0 too.
    for (const Case& c : std::vector<Case>{{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-40.0f, 0.01f},
                                           {-80.0f, 0.0f}, {-120.0f, 0.0f}, {6.0f, 1.0f},
                                           {-std::numeric_limits<float>::infinity(), 0.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(AudioMixer::DecibelsToVolume(c.decibels), c.volume, 1e-4f);
    }
    // The way back has a floor: volumes of 0 and below have no finite logarithm and give −80 dB.
    for (const Case& c : std::vector<Case>{{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-80.0f, -1.0f}}) {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(AudioMixer::VolumeToDecibels(c.volume), c.decibels, 1e-3f);
    }
}

TEST_F(Audio, ExposedParametersAreClampedAndCombine) {
    float value = 1.0f;
    EXPECT_TRUE(AudioMixer::SetFloat("Music", -20.0f));
    EXPECT_TRUE(AudioMixer::SetFloat("Master", -6.0206f));
    EXPECT_TRUE(AudioMixer::GetFloat("Music", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    // The group's own volume times Master's: 0.1 × 0.5 = 0.05. Sfx was not set and stands at 0 dB,
    // so only Master's half remains.
    EXPECT_NEAR(AudioMixer::GroupVolume(AudioGroup::Music), 0.05f, 1e-4f);
    EXPECT_NEAR(AudioMixer::GroupVolume(AudioGroup::Sfx), 0.5f, 1e-4f);

    // A value out of range is still accepted, and reading it back gives the nearest limit.
    EXPECT_TRUE(AudioMixer::SetFloat("Sfx", -200.0f));
    AudioMixer::GetFloat("Sfx", value);
    EXPECT_FLOAT_EQ(value, AudioMixer::kSilentDecibels);
    EXPECT_TRUE(AudioMixer::SetFloat("Sfx", 12.0f));
    AudioMixer::GetFloat("Sfx", value);
    EXPECT_FLOAT_EQ(value, AudioMixer::kFullDecibels);

    LogCapture log;
    EXPECT_FALSE(AudioMixer::SetFloat("Voice", 0.0f));
    EXPECT_FALSE(AudioMixer::GetFloat("Voice", value));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "The audio mixer has no parameter 'Voice'"));
}

TEST_F(Audio, SilentSourcesStillPlayForTheClipsLength) {
    World world;
    HeadlessRunner runner(world);
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = Tone(0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The clip lasts 0.5 s: at 0.4 s it still plays, and 0.2 s later it is over.
    runner.RunFor(0.4);
    EXPECT_TRUE(source.isPlaying());
    runner.RunFor(0.2);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    runner.RunFor(3.0);
    EXPECT_TRUE(source.isPlaying()) << "a loop plays until stopped";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // The source still loops here, so the clip running out cannot be what ends it.
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "disabling a source stops it";
}

TEST_F(Audio, PlayOnAwakeStartsTheClip) {
    World world;
    auto& source = GameObject::Create("Music").AddComponent<AudioSource>();
    source.clip = Tone(1.0f);
    // Set after AddComponent, so the source passes only if it reads the flag and the clip no
    // earlier than the first stepped frame.
    source.playOnAwake = true;
    source.group = AudioGroup::Music;
    HeadlessRunner(world).StepFrames(1);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Audio, AnOpenDevicePullsTheMixAndTheVirtualClockLeavesItAlone) {
    // Lifts the silence SetUp asked for before a device is opened.
    AudioMixer::SetSilent(false);
    if (!AudioMixer::Open("dummy"))
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    World world;
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = Tone(5.0f);
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    // Eight game seconds would outlast the 5 s clip if they moved the mix.
    HeadlessRunner(world).RunFor(8.0); // game seconds pass in no time: the device has not played the clip yet
    EXPECT_TRUE(source.isPlaying()) << "with a device, the device's clock moves the mix";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, SynthesisedEffectsAreShortCleanAndRepeatable) {
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> (*make)();
        float minSeconds, maxSeconds;
    };
    for (const Case& c : std::vector<Case>{{"click", &AudioSynth::Click, 0.01f, 0.1f},
                                           {"whoosh", &AudioSynth::Whoosh, 0.2f, 1.0f},
                                           {"thud", &AudioSynth::Thud, 0.1f, 0.6f},
                                           {"cheer", &AudioSynth::Cheer, 1.0f, 4.0f},
                                           {"music", &AudioSynth::MusicLoop, 4.0f, 30.0f}}) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        float peak = 0.0f, energy = 0.0f;
        for (float sample : clip->samples()) {
            // Checked sample by sample because std::max(peak, NaN) keeps the old peak, so the peak
            // test alone would let a NaN through.
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::abs(sample));
            energy += sample * sample;
        }
        EXPECT_LE(peak, 1.0f) << "no clipping";
        // The mean of the squares: 1e-4 is a root mean square level of 0.01.
        EXPECT_GT(energy / static_cast<float>(clip->samples().size()), 1e-4f) << "audible";
        // A second call must give the same samples bit for bit, so any randomness in an effect has
        // to repeat itself.
        EXPECT_EQ(c.make()->samples(), clip->samples());
    }
}
