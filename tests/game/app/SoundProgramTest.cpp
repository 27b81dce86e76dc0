// What the cornhole program sounds like, heard as the mixer renders it offline on the virtual clock:
// a scripted visit of the menu and a match played by a bot, every sound on its mixer group, the
// settings' switches, no clipping and no clicks.
#include "ProgramFixture.h"

#include "content/SoundCatalogue.h"
#include "core/GameSounds.h"
#include "match/Cornbag.h"
#include "match/GameManager.h"
#include "match/Level.h"
#include "match/MatchSounds.h"
#include "screens/menu/OptionsTopCanvas.h"
#include "screens/menu/SettingsPopup.h"
#include "ui/AUIPopup.h"
#include "support/TestListeners.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/Collision.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace Zibbet;
using Engine::AudioMixer;
using Zibbet::OptionsTopCanvas;
using Zibbet::Scene::MainScene::UI::SettingsPopup;

namespace {

// The captures hold interleaved stereo, so a frame is a pair of samples, the sample of frame f on
// channel c sits at f * 2 + c, and this rate counts frames, not samples.
constexpr int kRate = AudioMixer::kSampleRate;
constexpr float kAudible = 0.003f; // −50 dBFS

// Takes its window in frames and doubles it into sample indices. A window that runs past the end
// is cut to what is there, and one that starts past the end gives 0, which the callers then read
// as silence.
float Peak(const std::vector<float>& stereo, std::size_t fromFrame = 0, std::size_t frames = SIZE_MAX) {
    float peak = 0.0f;
    // The default is tested before the sum because it would wrap round: with fromFrame = 1, (1 +
    // SIZE_MAX) * 2 is 0 and nothing would be scanned.
    const std::size_t end = std::min(stereo.size(), frames == SIZE_MAX ? SIZE_MAX : (fromFrame + frames) * 2);
    for (std::size_t i = fromFrame * 2; i < end; ++i)
        peak = std::max(peak, std::abs(stereo[i]));
    return peak;
}

// Both channels count together as one run of samples. The squares are added up in double because a
// long capture has so many that a float total would start to drop the small ones. An empty capture
// gives 0 instead of a division by zero.
float Rms(const std::vector<float>& stereo) {
    double sum = 0.0;
    for (float sample : stereo)
        sum += static_cast<double>(sample) * sample;
    return stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size())));
}

// A click: a jump of a quarter of full scale right after (or right before) a stretch of near
// silence, as a clip starting or stopping without a fade makes. Frames where it happens.
std::vector<std::size_t> Clicks(const std::vector<float>& stereo) {
    constexpr std::size_t kQuiet = kRate / 200; // 5 ms
    std::vector<std::size_t> clicks;
    const std::size_t frames = stereo.size() / 2;
    // True when one channel stays within 0.01 over the half-open range [from, to), so an empty
    // range would count as quiet.
    auto quiet = [&](std::size_t from, std::size_t to, int channel) {
        for (std::size_t f = from; f < to; ++f)
            if (std::abs(stereo[f * 2 + static_cast<std::size_t>(channel)]) > 0.01f)
                return false;
        return true;
    };
    // Each channel is scanned by itself, so a click on one side only is found, and one on both
    // sides is listed twice. The inner loop keeps kQuiet + 1 frames away from both ends, because
    // the ranges given to quiet() reach that far and the unsigned f - kQuiet - 1 must not wrap
    // below zero.
    for (int channel = 0; channel < 2; ++channel)
        for (std::size_t f = kQuiet + 1; f + kQuiet + 1 < frames; ++f) {
            const auto c = static_cast<std::size_t>(channel);
            const float jump = std::abs(stereo[f * 2 + c] - stereo[(f - 1) * 2 + c]);
            // The two samples of the jump, f - 1 and f, are left out of the quiet ranges, as one
            // of them is the loud one. Silence and then 0.4 at f counts through the range before
            // it, 0.4 at f - 1 and then silence through the range after it. The same 0.4 step amid
            // loud sound is not a click.
            if (jump > 0.25f && (quiet(f - kQuiet - 1, f - 1, channel) || quiet(f + 1, f + kQuiet + 1, channel)))
                clicks.push_back(f);
        }
    return clicks;
}

// Events and cues are both stamped with the mixer's captured frame count, so a stamp can be
// compared with another stamp and also used as a position in the buffer that
// PlayAMatchAndComeBack() returns. Both lists must therefore be emptied before a new capture is
// judged.
class SoundProgramTest : public ProgramFixture {
protected:
    struct Heard {
        std::string event;
        std::size_t frame; // where in the capture it happened
    };

    // Notes every game event the table checks, at the capture frame it happened on.
    void ListenToTheGame() {
        // The listeners below copy this lambda, since they run long after this function has
        // returned and its locals are gone.
        auto note = [this](const std::string& event) { heard.push_back({event, AudioMixer::capturedFrames()}); };
        TestSupport::KeepForTest(Cornbag::OnCornbagLaunched.Add([this, note](Cornbag* bag, glm::vec3) {
            note("throw");
            flying.insert(bag);
        }));
        TestSupport::KeepForTest(Cornbag::OnCornbagImpact.Add([this, note](Cornbag* bag, const Engine::Collision& hit) {
            // The speed is tested first, so a touch too soft to sound leaves the bag in `flying`
            // and a harder impact after it still counts as the landing. erase() gives 1 only for
            // the first such impact; later bounces find the bag gone and give 0 until it is thrown
            // again.
            if (glm::length(hit.relativeVelocity) > MatchSounds::QUIETEST_IMPACT_SPEED && flying.erase(bag))
                note("landing"); // the first impact of each throw
        }));
        // Cues of every group are kept here, music too; the checks pick out the group they want.
        TestSupport::KeepForTest(GameSounds::onPlayed.Add([this](std::string cue, Engine::AudioGroup group) {
            played.push_back({std::move(cue), group, AudioMixer::capturedFrames()});
        }));
        TestSupport::KeepForTest(Cornbag::OnCornBagScoreAction.Add([note](int, int, int score, glm::vec3) {
            if (score > 0)
                note("score");
        }));
        // The turn banner is the business of the level being played: the one behind the menu.
        Level* level = GameManager::Instance() ? GameManager::Instance()->CurrentLevel() : nullptr;
        // A failed ASSERT leaves only this function, not the test that called it. The level must
        // already exist, so the menu has to be up before this is called.
        ASSERT_NE(level, nullptr) << "a level waits behind the menu";
        TestSupport::KeepForTest(level->SetHUDFocusAction.Add([note](int, bool focused, float) {
            // The same action also reports the focus being taken away, which is no turn of its
            // own.
            if (focused)
                note("turn");
        }));
        TestSupport::KeepForTest(UI::AUIPopup::onPopupOpened.Add([note](UI::AUIPopup* popup) {
            // Every popup that is neither the win nor the lose one falls under "popup", which
            // expects another cue than a result.
            note(dynamic_cast<WinPopup*>(popup) || dynamic_cast<LosePopup*>(popup) ? "result" : "popup");
        }));
    }
    void Note(const std::string& event) { heard.push_back({event, AudioMixer::capturedFrames()}); }

    // The menu, a match by the bot and the way back to the menu, captured from the menu on.
    std::vector<float> PlayAMatchAndComeBack() {
        AudioMixer::StartCapture();
        RunFor(1.0);
        // Noted before the tap: Started() accepts no cue with an earlier frame than its event, so
        // a note taken afterwards could miss the sound the tap makes.
        Note("button");
        Tap(*CurrentPanel<MainPanel>()->m_startBtn);
        PlayUntilTheResult(1.0f);
        if (WinPopup* win = ActivePopup<WinPopup>()) {
            // The bot may win or lose, so both ways out are handled. If the button is not ready in
            // time, no event is noted and no tap is made, which is why the table's test does not
            // insist on "coins".
            if (RunUntil([&] { return CollectReady(win->m_VIPCollectBtn.get()); }, 6.0)) {
                Note("coins");
                Tap(*win->m_VIPCollectBtn);
            }
        } else if (LosePopup* lose = ActivePopup<LosePopup>()) {
            if (RunUntil([&] { return lose->CanClick() && Pressable(lose->m_noThanksBtn.get()); }, 8.0)) {
                Note("button");
                Tap(*lose->m_noThanksBtn);
            }
        }
        // The result is not asserted here, as gtest's ASSERT macros cannot stand in a function
        // that returns a value. The music run notices a missing return, since it expects the
        // menu's theme as its last track.
        AtTheMenuReady();
        RunFor(1.0);
        return AudioMixer::TakeCapture();
    }

    // Whether a cue starting with one of `prefixes` started on `group` in the 300 ms from `frame`.
    bool Started(const std::vector<std::string>& prefixes, Engine::AudioGroup group, std::size_t frame) const {
        // Both ends of the window count, and one cue may answer several events. kRate * 3 / 10 is
        // worked out from left to right in integers; with 3 / 10 in brackets it would be 0. The
        // names are compared as prefixes, so "land." covers every cue that begins with it.
        return std::any_of(played.begin(), played.end(), [&](const Played& cue) {
            return cue.group == group && cue.frame >= frame && cue.frame <= frame + kRate * 3 / 10 &&
                   std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return cue.name.starts_with(p); });
        });
    }

    struct Played {
        std::string name;
        Engine::AudioGroup group;
        std::size_t frame;
    };
    std::vector<Heard> heard;
    std::vector<Played> played;
    // The pointers serve only as keys and are not followed from here.
    std::set<Cornbag*> flying; // thrown and not yet landed
};

} // namespace

TEST_F(SoundProgramTest, EverySoundOfAMatchIsHeardOnItsGroupWithoutClippingOrClicks) {
    // The effects alone first (music off): each event is heard within 300 ms of it.
    Launch();
    ASSERT_TRUE(AtTheMenuReady());
    // With music playing, every 300 ms window would be above the audible level and the loudness
    // check below would prove nothing.
    Datas().SetMusicVolume(0.0f);
    ListenToTheGame();
    const std::vector<float> effects = PlayAMatchAndComeBack();
    // size() counts the samples of both channels, so this bound stands for ten seconds of sound.
    ASSERT_GT(effects.size(), static_cast<std::size_t>(kRate) * 20) << "a whole match was mixed";

    // event → the cues that answer it, all on the effects group; the button's click is the UI's own.
    const std::map<std::string, std::vector<std::string>> answers{
        {"button", {}},          {"throw", {"throw"}}, {"landing", {"land.", "bag.hit"}}, {"score", {"score.tick", "hole"}},
        {"turn", {"turn"}},      {"result", {"win", "lose"}}, {"coins", {"coin.tick"}}, {"popup", {"popup.open"}}};
    // `silent` counts events with nothing audible after them, `unanswered` those without a cue of
    // their own. They differ when another sound happens to cover a missing one.
    std::map<std::string, int> events, silent, unanswered;
    for (const Heard& h : heard) {
        ++events[h.event];
        if (Peak(effects, h.frame, kRate * 3 / 10) < kAudible)
            ++silent[h.event];
        // at() throws for an event without a row, so a new event name needs one in the table. An
        // empty row, as for "button", skips the cue check and leaves only the loudness check.
        if (!answers.at(h.event).empty() && !Started(answers.at(h.event), Engine::AudioGroup::Sfx, h.frame))
            ++unanswered[h.event];
    }
    // Without this, an event that never happened would pass the loop below unseen. "coins" and
    // "popup" are left out because they hang on how the match goes.
    for (const char* event : {"button", "throw", "landing", "score", "turn", "result"})
        EXPECT_GT(events[event], 0) << event << ": the scripted visit has this event";
    for (const auto& [event, count] : events) {
        EXPECT_EQ(silent[event], 0) << event << ": of " << count << ", some were not heard";
        EXPECT_EQ(unanswered[event], 0) << event << ": of " << count << ", some had no sound of their own";
    }
    EXPECT_LE(Peak(effects), 1.0f) << "never over 0 dBFS";
    // Compared with an empty list rather than tested with empty(), so that a failure prints the
    // frames of the clicks.
    EXPECT_EQ(Clicks(effects), std::vector<std::size_t>{}) << "a clip started or stopped with a jump";

    // Then the music alone (effects off): the menu theme and the match's loop, also clean.
    heard.clear();
    Datas().SetMusicVolume(1.0f);
    Datas().SetSfxVolume(0.0f);
    // Emptied after the volume changes, so that a cue they might set off is not counted among the
    // two tracks expected below. The listeners from the first run are still connected and fill the
    // list again.
    played.clear();
    const std::vector<float> music = PlayAMatchAndComeBack();
    EXPECT_GT(Peak(music, 0, kRate / 2), kAudible) << "the menu theme";
    std::vector<Played> tracks;
    std::copy_if(played.begin(), played.end(), std::back_inserter(tracks),
                 [](const Played& cue) { return cue.group == Engine::AudioGroup::Music; });
    // An ASSERT, because front() and back() below need the list to hold something.
    ASSERT_EQ(tracks.size(), 2u) << "the match's loop, then the menu's theme again";
    EXPECT_NE(tracks.front().name, "menu");
    EXPECT_EQ(tracks.back().name, "menu");
    EXPECT_GT(Peak(music, tracks.front().frame, kRate * 3 / 10), kAudible) << "the match's loop fades in at once";
    EXPECT_LE(Peak(music), 1.0f);
    EXPECT_EQ(Clicks(music), std::vector<std::size_t>{});
}

TEST_F(SoundProgramTest, TheSoundSwitchSilencesAllAndTheMusicVolumeIsFortyDecibelsDown) {
    Launch();
    ASSERT_TRUE(AtTheMenuReady());
    Datas().SetSfxVolume(0.0f);
    // Each measurement lasts exactly one round of the theme, so both take in the same notes
    // wherever in the loop they begin, and their levels can be compared.
    const float loop = SoundCatalogue::Shared().Music("menu")->length();
    RunFor(2.0); // the theme has faded in
    AudioMixer::StartCapture();
    RunFor(loop);
    const float full = Rms(AudioMixer::TakeCapture());
    // Also guards the division by `full` below.
    ASSERT_GT(full, 0.01f);

    Datas().SetMusicVolume(0.5f);
    RunFor(0.5);
    AudioMixer::StartCapture();
    RunFor(loop);
    // Half volume is meant to be a hundredth of the amplitude: from 0.1 down to 0.001 is 20 *
    // log10(0.01) = -40 dB. A plain halving would give about -6 dB and fail.
    EXPECT_NEAR(20.0f * std::log10(Rms(AudioMixer::TakeCapture()) / full), -40.0f, 0.5f);

    // Both volumes go back to full, so the silence below can only come from the sound switch.
    Datas().SetMusicVolume(1.0f);
    Datas().SetSfxVolume(1.0f);
    Datas().SetIsSoundActive(false);
    RunFor(0.5);
    AudioMixer::StartCapture();
    Tap(*CurrentPanel<MainPanel>()->m_startBtn);
    RunFor(8.0); // the match starts: its music, throws and landings
    // Exactly zero, not merely under the audible level. The half second before the capture keeps
    // the end of the theme out of it.
    EXPECT_EQ(Peak(AudioMixer::TakeCapture()), 0.0f) << "the sound switch off is silence";
}

TEST_F(SoundProgramTest, TheSettingsSwitchesTurnSoundAndMusicOffAndOnAcrossStarts) {
    Launch();
    ASSERT_TRUE(AtTheMenuReady());
    auto* options = UI()->GetTopCanvas<OptionsTopCanvas>();
    ASSERT_NE(options, nullptr);
    Tap(*options->m_settingsBtn);
    ASSERT_TRUE(RunUntil([] { return ActivePopup<SettingsPopup>() != nullptr; }, 2.0));
    SettingsPopup* settings = ActivePopup<SettingsPopup>();
    RunFor(0.5);
    EXPECT_EQ(settings->m_soundBtn->text(), "SOUND : ON");
    EXPECT_EQ(settings->m_musicBtn->text(), "MUSIC : ON");
    Tap(*settings->m_soundBtn);
    Tap(*settings->m_musicBtn);
    EXPECT_EQ(settings->m_soundBtn->text(), "SOUND : OFF");
    EXPECT_EQ(settings->m_musicBtn->text(), "MUSIC : OFF");
    float master = 0.0f, musicDb = 0.0f;
    AudioMixer::GetFloat("Master", master);
    AudioMixer::GetFloat("Music", musicDb);
    EXPECT_EQ(master, AudioMixer::kSilentDecibels);
    EXPECT_EQ(musicDb, AudioMixer::kSilentDecibels);
    RunFor(2.0);

    // The mixer's parameters outlive a Launch(), so without this the silent values of the first
    // start would still be there and the checks below would say nothing about the save.
    AudioMixer::ResetParameters(); // a new process starts at full volume...
    Launch();
    ASSERT_TRUE(AtTheMenuReady());
    AudioMixer::GetFloat("Master", master);
    AudioMixer::GetFloat("Music", musicDb);
    EXPECT_EQ(master, AudioMixer::kSilentDecibels) << "...and applies the saved switches";
    EXPECT_EQ(musicDb, AudioMixer::kSilentDecibels);
    EXPECT_FALSE(Datas().isSoundActive());
    // The music switch is kept as a volume of zero, while the sound switch has a flag of its own.
    EXPECT_EQ(Datas().musicVolume(), 0.0f);

    // Fetched anew, since `options` and `settings` above belong to the first start.
    Tap(*UI()->GetTopCanvas<OptionsTopCanvas>()->m_settingsBtn);
    ASSERT_TRUE(RunUntil([] { return ActivePopup<SettingsPopup>() != nullptr; }, 2.0));
    RunFor(0.5);
    Tap(*ActivePopup<SettingsPopup>()->m_soundBtn);
    Tap(*ActivePopup<SettingsPopup>()->m_musicBtn);
    AudioMixer::GetFloat("Master", master);
    AudioMixer::GetFloat("Music", musicDb);
    // 0 dB is full volume.
    EXPECT_EQ(master, 0.0f);
    EXPECT_EQ(musicDb, 0.0f);
}

TEST(SoundCatalogueTest, EveryCueAndTrackRendersCleanClips) {
    SoundCatalogue& catalogue = SoundCatalogue::Shared();
    EXPECT_GE(catalogue.cueNames().size(), 25u);
    for (const std::string& track : {"menu", "backyard", "beach", "snow", "stadium", "bonus"})
        EXPECT_NE(catalogue.Music(track), nullptr) << track;
    EXPECT_EQ(catalogue.TrackFor("snowy_cabin"), "snow") << "a place plays its track";
    EXPECT_EQ(catalogue.TrackFor("nowhere"), "");
    for (const std::string& cue : catalogue.cueNames()) {
        SCOPED_TRACE(cue);
        const auto clip = catalogue.Clip(cue);
        ASSERT_NE(clip, nullptr);
        const auto& samples = clip->samples();
        float peak = 0.0f;
        for (float sample : samples)
            peak = std::max(peak, std::abs(sample));
        EXPECT_LE(peak, 0.9f);
        EXPECT_GT(peak, 0.1f);
        // A cue played once has to begin and end near zero to make no click. A looping one may sit
        // at any level there, but its last sample must meet its first, as they are played one
        // after the other.
        if (!catalogue.Cue(cue)->loop) {
            EXPECT_LT(std::abs(samples.front()), 1e-3f) << "starts from silence";
            EXPECT_LT(std::abs(samples.back()), 1e-3f) << "ends in silence";
        } else {
            EXPECT_LT(std::abs(samples.front() - samples.back()), 0.05f) << "a seamless loop";
        }
    }
}

// A window's game makes its sounds one a frame after the menu shows: each call makes exactly one,
// effects before tracks, and a silent run (headless) makes none ahead of a capture.
TEST(SoundCatalogueTest, SoundsAreWarmedUpOneACallAndNotAtAllWhereNobodyListens) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("warm-up-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const char* tone = R"({"length": 0.05, "layers": [{"type": "tone", "freq": 440}]})";
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the catalogue is built from the folder.
    std::ofstream(folder / "effects.json") << R"({"cues": {"a": {"sound": )" << tone << R"(}, "b": {"sound": )" << tone << "}}}";
    std::ofstream(folder / "music.json")
        << R"({"instruments": {"pluck": {"layers": [{"type": "tone", "decay": 20}]}},
              "tracks": {"menu": {"tempo": 120, "bars": 1, "tracks": [{"instrument": "pluck", "notes": "C4 E4"}]}}})";
    // A catalogue of its own instead of Shared(), whose clips another test may already have made.
    SoundCatalogue catalogue(folder);
    auto madeNow = [&] {
        return std::vector<bool>{catalogue.Clip("a")->made(), catalogue.Clip("b")->made(), catalogue.Music("menu")->made()};
    };
    EXPECT_EQ(madeNow(), (std::vector<bool>{false, false, false})) << "asking for a clip makes no samples";
    EXPECT_TRUE(catalogue.RenderNext());
    // Only "a" is made: one call, one clip, with "b" and then the track left for the next two
    // calls.
    EXPECT_EQ(madeNow(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(catalogue.RenderNext());
    EXPECT_TRUE(catalogue.RenderNext());
    EXPECT_EQ(madeNow(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(catalogue.RenderNext()) << "nothing left to make";

    // The check after it means something only on a silent mixer, so the test stops here otherwise.
    ASSERT_TRUE(AudioMixer::silent()) << "tests run as headless runs do";
    EXPECT_FALSE(GameSounds::PrepareNext()) << "a silent run warms nothing up";
    std::filesystem::remove_all(folder);
}
