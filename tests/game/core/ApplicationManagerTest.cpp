/*
 * Drives ApplicationManager through start-ups, pauses, quits and currency changes in a headless
 * world, and checks what it leaves in the save file, PlayerPrefs, the audio mixer and its
 * notifications. A typical test sets the wall clock or writes a save, calls StartUp, which steps
 * frames until the launch check has run, then acts and steps further frames. The order matters,
 * because the launch check compares the stored times with the clock. The manager's data and events
 * are static, so the fixture cleans up after each test. The two tests at the end use no world and
 * call static functions directly.
 */
#include "support/TestListeners.h"
#include "support/AttributionSpy.h"
#include "content/GameAssets.h"
#include "content/GameAssetsLoader.h"
#include "core/ApplicationManager.h"
#include "core/AttributionMilestones.h"
#include "core/NicknameGenerator.h"
#include "core/RatePrompt.h"
#include "core/SocialLinks.h"
#include "core/UnlockableContents.h"

#include "publisher/PublisherFixture.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/VerticalSync.h"
#include "engine/platform/WriteRetry.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/attribution/MOxituneAdjustToken.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXMediationManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sys/stat.h>

using namespace Zibbet;
using namespace std::chrono_literals;

namespace {

// Gives whole seconds since the Unix epoch, the form in which the save stores launch and quit
// times. The text must be a valid ISO 8601 instant, as the parse result is dereferenced without a
// check.
std::uint32_t Stamp(const char* iso) {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(Engine::ParseIso8601(iso)->time_since_epoch()).count());
}

// The manager over the real publisher facades, on a fresh world and virtual clock.
double WriteRetryLongest() { return Engine::WriteRetry::LONGEST_DELAY + 1.0; }

class ApplicationManagerTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
        // Records a design event as "id=value" with the value cut to a whole number, so a value of
        // 0.0 is kept as "SoftCurrency_in=0". The subscription is held in a member because the
        // callback writes into this fixture.
        designEvents = Moxitune::MXAnalytics::Callbacks().OnSendDesignEventSimple.Add(
            [this](std::string id, float value) { this->events.push_back(id + "=" + std::to_string(static_cast<int>(value))); });
    }
    // The rate prompt, vsync count, reachability override, mixer parameters and manager events
    // belong to the process, not to the world. Without this reset the offline gate test, for one,
    // would leave later tests without a network.
    void TearDown() override {
        PublisherFixture::TearDown();
        RatePrompt::Instance().Reset();
        Engine::VerticalSync::SetCount(1);
        Engine::Reachability::SetOverride(std::nullopt);
        Engine::AudioMixer::ResetParameters();
        ApplicationManager::onCoinsChange.RemoveAll();
        ApplicationManager::onHardChange.RemoveAll();
        ApplicationManager::onUTCTimeUpdated.RemoveAll();
        ApplicationManager::onRewardedVideoAvailabilityChange.RemoveAll();
    }

    // The instant is handed over together with the world's current unscaled time, which ties the
    // wall clock to the virtual one. Frames run afterwards move the time on, hence the tolerance
    // of one second in checks against a time set here.
    void SetNow(const char* iso) { world->wallClock().SetNow(*Engine::ParseIso8601(iso), world->time().unscaledTime); }
    // Has to return void, because ASSERT_TRUE leaves the function it stands in. A failed write
    // marks the test as failed but does not stop the calling test.
    static void WriteSave(const SavedDatas& record) {
        ASSERT_TRUE(Engine::FileIO::WriteAtomic(GameDatas::SavePath(), record.ToSaveFile()));
    }
    // Runs no frame, so on return the manager has done just what it does on creation. The ads
    // switch is merely remembered here; StartUp copies it into the config after the first frame.
    ApplicationManager& CreateManager(bool enableAds = true) {
        Engine::ConstructionScope scope;
        auto& object = Engine::GameObject::Create("ApplicationManager");
        auto& manager = object.AddComponent<ApplicationManager>();
        adsEnabled = enableAds;
        return manager;
    }
    // Runs the start-up until the launch check has run.
    ApplicationManager& StartUp(bool enableAds = true) {
        // The wait is checked with EXPECT_TRUE, since a fatal ASSERT cannot be used in a function
        // that returns a value. If the launch check does not come within one second of virtual
        // time, the test goes on but is marked as failed.
        ApplicationManager& manager = CreateManager(enableAds);
        runner->StepFrames(1);
        ApplicationManager::config().application.enableAds = adsEnabled;
        EXPECT_TRUE(runner->RunUntil([] { return ApplicationManager::utcInitialized(); }, 1.0));
        return manager;
    }
    // Tells one written save from the next: an atomic write puts a new file in place of the old
    // one, so the inode changes even if the contents are equal. Gives 0 while there is no save
    // file.
    static ino_t SaveInode() {
        struct stat info {};
        return ::stat(GameDatas::SavePath().c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Design events in the order they were sent, from SetUp on. The currency tests compare the
    // whole list, so an event sent by the start-up itself would show up there too.
    std::vector<std::string> events;
    Engine::Subscription designEvents;
    bool adsEnabled = true;
};

// Two listeners take a snapshot of the same state, one when the save has loaded and one when the
// UTC time is known. Comparing the two texts shows which steps fall between them, without naming
// an order among those steps.
TEST_F(ApplicationManagerTest, StartsUpInTheFixedOrder) {
    // What the start-up has done, seen at its two notifications.
    const auto state = [] {
        // The first entry stands for the whole VIP list. As at() throws on an empty list, the
        // assets must be in place by the first notification.
        const UnlockableContentPtr& royal = ApplicationManager::assets().onVIPBoughtUnlockableContentScriptableArray.at(0);
        return std::string("haptics ") + (Engine::Haptics::enabled() ? "on" : "off") +
               (UnlockableContents::IsContentUnlocked(royal.get()) ? ", vip" : "") +
               (RatePrompt::Instance().initialized() ? ", rate prompt" : "") + ", vsync " +
               std::to_string(Engine::VerticalSync::count()) + ", session " +
               std::to_string(ApplicationManager::datas().sessionCount());
    };
    std::vector<std::string> steps;
    // Haptics, vsync and, further down, the frame rate of 30 start from values other than the
    // expected ones, so the later "on", 1 and 60 can only have been set by the start-up.
    Engine::Haptics::SetEnabled(false);
    Engine::VerticalSync::SetCount(0);
    Engine::PlayerPrefs::SetInt(GameDatas::PlayerPrefKey::SoundActive, 0);
    // Both listeners are added before the manager exists, so a notification sent too early, during
    // creation, would be caught by the check that steps is still empty.
    TestSupport::KeepForTest(ApplicationManager::onUTCTimeUpdated.Add([&] { steps.push_back("utc: " + state()); }));
    TestSupport::KeepForTest(GameDatas::onLoadComplete.Add([&] { steps.push_back("loaded: " + state()); }));

    Engine::Time::SetTargetFrameRate(30);
    GameAssets catalogue = GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
    // The catalogue is handed over before the first frame, since the load notification already
    // reads the assets. The manager gets a pointer to this local, so it has to outlive the frames
    // run below.
    CreateManager().m_gameAssets = &catalogue;
    EXPECT_TRUE(ApplicationManager::isInitialized());
    EXPECT_TRUE(steps.empty()) << "the rest waits for the first frame";
    EXPECT_FALSE(NicknameGenerator::nicknames().empty());
    EXPECT_FALSE(ApplicationManager::currentCulture().empty());
    ASSERT_TRUE(runner->RunUntil([] { return ApplicationManager::utcInitialized(); }, 1.0));
    // At the load nothing else has happened yet. Haptics, VIP contents, the rate prompt, vsync and
    // the step of the session count from 0 to 1 all come after it and before the UTC notification.
    EXPECT_EQ(steps, (std::vector<std::string>{"loaded: haptics off, vsync 0, session 0",
                                               "utc: haptics on, vip, rate prompt, vsync 1, session 1"}));
    const RatePrompt& prompt = RatePrompt::Instance();
    EXPECT_EQ(prompt.settings.minimumCustomEvents, 0);
    // The delays are kept in hours, so two minutes are written as 2/60, about 0.033.
    EXPECT_FLOAT_EQ(prompt.settings.delayAfterLaunchHours, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(prompt.settings.postponeCooldownHours, 8.0f);
    EXPECT_EQ(prompt.minimumLaunchCount, SocialLinks::Current().ratePromptMinimumLaunchCount);
    EXPECT_EQ(prompt.launchCount(), 1);
    std::vector<std::string> opened;
    // Opening is switched off while the prompt is answered, so the request is reported to the
    // listener but no browser starts. The previous setting is remembered and put back, as it is
    // shared by the whole process.
    const bool opening = Engine::ExternalLinks::openingEnabled();
    Engine::ExternalLinks::SetOpeningEnabled(false);
    {
        auto heard = Engine::ExternalLinks::OnOpenRequested.Add([&](const std::string& url) { opened.push_back(url); });
        RatePrompt::Instance().PositiveAction();
    }
    Engine::ExternalLinks::SetOpeningEnabled(opening);
    EXPECT_EQ(opened, std::vector<std::string>{SocialLinks::Current().storePage}) << "a positive answer opens the store page";
    float master = 0.0f;
    ASSERT_TRUE(Engine::AudioMixer::GetFloat("Master", master));
    EXPECT_EQ(master, -80.0f) << "the stored sound preference reached the mixer";
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 1.0f / 60.0f);
    // TearDown does not clear this event, and the listener added above refers to locals of this
    // test, so it has to go before they do.
    GameDatas::onLoadComplete.RemoveAll();
}

// Each case writes a save, sets the clock and starts the game once. The expected streak grows by
// one on the day after, restarts at 1 after a gap of two days, and stays as it is on the same day,
// after a clock set back, and from 31 December to 1 January.
TEST_F(ApplicationManagerTest, LaunchCheckKeepsTheDayBookkeeping) {
    const struct {
        const char* name;
        const char* now;
        const char* lastLaunch; // nullptr: never resumed
        const char* lastQuit;   // nullptr: never recorded
        std::uint32_t consecutiveBefore, consecutiveAfter;
        bool newDay;
        // Signed, because a clock set back a day gives -86400. As an example, from 22:30 to 08:00
        // the next morning is 9.5 hours, or 34200 seconds. Without a recorded quit the expected
        // value is 0.
        std::int64_t sinceQuit;
    } cases[] = {
        {"new player on 14 March", "2026-03-14T12:00:00Z", nullptr, nullptr, 0, 1, true, 0},
        {"31 December to 1 January", "2027-01-01T09:00:00Z", "2026-12-31T20:00:00Z", "2026-12-31T21:00:00Z", 4, 4, true, 43200},
        {"the day after the last resume", "2026-06-11T08:00:00Z", "2026-06-10T22:00:00Z", "2026-06-10T22:30:00Z", 4, 5, true, 34200},
        {"two days later", "2026-06-12T08:00:00Z", "2026-06-10T22:00:00Z", "2026-06-10T22:30:00Z", 4, 1, true, 120600},
        {"same day", "2026-06-10T23:00:00Z", "2026-06-10T22:00:00Z", "2026-06-10T22:30:00Z", 4, 4, false, 1800},
        {"clock set back a day", "2026-06-09T22:00:00Z", "2026-06-10T22:00:00Z", "2026-06-10T22:00:00Z", 4, 4, true, -86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner refers to the world, so it goes first. The old world is destroyed before the
        // new one is built, because a plain assignment would build the new world while the old one
        // and its manager still exist.
        runner.reset();
        world.reset();
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world);
        SavedDatas stored;
        // A time of 0 means never. Returning players share one first launch on 5 January, which
        // gives timeSinceFirstLaunch a known starting point.
        stored.firstApplicationLaunchTime = c.lastLaunch ? Stamp("2026-01-05T10:00:00Z") : 0;
        stored.lastApplicationLaunchTime = c.lastLaunch ? Stamp(c.lastLaunch) : 0;
        stored.lastApplicationQuitTime = c.lastQuit ? Stamp(c.lastQuit) : 0;
        stored.consecutiveDaysLaunches = c.consecutiveBefore;
        WriteSave(stored);
        // Save and clock must both be ready before StartUp, whose launch check compares one with
        // the other.
        SetNow(c.now);
        StartUp();
        const GameDatas& datas = ApplicationManager::datas();
        EXPECT_EQ(datas.consecutiveDaysLaunches(), c.consecutiveAfter);
        EXPECT_EQ(ApplicationManager::newDay(), c.newDay);
        EXPECT_NEAR(static_cast<double>(ApplicationManager::timeSinceLastAppQuit().count()), static_cast<double>(c.sinceQuit), 1.0);
        EXPECT_NEAR(static_cast<double>(datas.lastApplicationLaunchTime()), Stamp(c.now), 1.0)
            << "the next start counts its days from this one";
        // Compared exactly, unlike the times around it, because the start must leave this value
        // alone rather than stamp it again.
        EXPECT_EQ(datas.lastApplicationQuitTime(), stored.lastApplicationQuitTime) << "written when the game is left";
        EXPECT_NEAR(static_cast<double>(ApplicationManager::utcLaunchTime()), Stamp(c.now), 1.0);
        // On a first launch both values must come from a single clock reading, so no tolerance is
        // allowed here.
        if (!c.lastLaunch) {
            EXPECT_EQ(datas.firstApplicationLaunchTime(), ApplicationManager::utcLaunchTime());
        }
        EXPECT_NEAR(static_cast<double>(ApplicationManager::timeSinceFirstLaunch().count()),
                    static_cast<double>(Stamp(c.now)) - datas.firstApplicationLaunchTime(), 1.0);
    }
}

// Leaving the game stores the time, and coming back adds the whole minutes since then to the
// playtime key, provided that key exists. The spy then shows which new totals send an attribution
// token.
TEST_F(ApplicationManagerTest, ResumeCheckStampsTheLaunchAndCountsPlaytime) {
    SavedDatas stored;
    stored.lastApplicationQuitTime = Stamp("2026-03-14T11:50:30Z");
    WriteSave(stored);
    SetNow("2026-03-14T12:00:00Z");
    StartUp();
    int updates = 0;
    // Made after the start-up, so tokens sent during it are not counted.
    TestSupport::AttributionSpy attribution;
    const auto milestones = [&] {
        int count = 0;
        // Counts the tokens since the spy was made and also checks that each is the expected one,
        // so an unrelated attribution event fails the test.
        for (const std::string& token : attribution.tokens()) {
            EXPECT_EQ(token, Moxitune::MOxituneAdjustToken::PT1Token());
            ++count;
        }
        return count;
    };
    TestSupport::KeepForTest(ApplicationManager::onUTCTimeUpdated.Add([&] { ++updates; }));

    world->SetPaused(true);
    EXPECT_NEAR(static_cast<double>(ApplicationManager::datas().lastApplicationQuitTime()), Stamp("2026-03-14T12:00:00Z"), 1.0)
        << "a paused game may never come back: the moment it was left is stored";
    world->SetPaused(false); // no "playtime" key yet: nothing counted
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ApplicationManager::PLAYTIME_KEY));
    EXPECT_NEAR(static_cast<double>(ApplicationManager::datas().lastApplicationLaunchTime()), Stamp("2026-03-14T12:00:00Z"), 1.0);
    // One resume gives one UTC notification; the pause before it gives none.
    EXPECT_EQ(updates, 1);

    const struct {
        // The milestones column is a running total, because the spy is not cleared between cases.
        // Totals of 9 and 14 send nothing, 15 sends the first token and 109 the second. INT_MAX +
        // 9 wraps round to INT_MIN + 8, a negative total, which sends none.
        int before, after, milestones;
        const char* pausedAt;
        const char* resumedAt;
    } cases[] = {{0, 9, 0, "2026-03-14T13:00:00Z", "2026-03-14T13:09:30Z"},
                 {5, 14, 0, "2026-03-14T14:00:00Z", "2026-03-14T14:09:30Z"},
                 {6, 15, 1, "2026-03-14T15:00:00Z", "2026-03-14T15:09:30Z"},
                 {100, 109, 2, "2026-03-14T16:00:00Z", "2026-03-14T16:09:30Z"},
                 {INT_MAX, INT_MIN + 8, 2, "2026-03-14T17:00:00Z", "2026-03-14T17:09:30Z"}};
    for (const auto& c : cases) {
        // Storing a value also creates the key whose absence kept the first resume from counting.
        Engine::PlayerPrefs::SetInt(ApplicationManager::PLAYTIME_KEY, c.before);
        // The pause stores the current clock time, so the clock is moved once before it and once
        // before the resume. From 15:00:00 to 15:09:30 are 570 seconds, 9 whole minutes, and 6 + 9
        // gives 15.
        SetNow(c.pausedAt);
        world->SetPaused(true);
        SetNow(c.resumedAt);
        world->SetPaused(false); // 9 minutes 30 seconds since the pause: 9 whole minutes
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(ApplicationManager::PLAYTIME_KEY), c.after) << c.before;
        EXPECT_EQ(milestones(), c.milestones) << c.before;
    }
}

// Coins are earned: they reach the disk with the next frame instead of waiting for the changes to
// pause, so a kill right after a payment costs nothing; gains within one frame are written once.
TEST_F(ApplicationManagerTest, CoinGainsNotifyEachAndReachTheDiskWithTheNextFrameOnceAFrame) {
    SetNow("2026-03-14T12:00:00Z");
    StartUp();
    std::vector<std::pair<std::uint64_t, std::uint64_t>> changes;
    TestSupport::KeepForTest(ApplicationManager::onCoinsChange.Add([&](std::uint64_t from, std::uint64_t to) { changes.emplace_back(from, to); }));
    const ino_t before = SaveInode();
    int writes = 0;
    ino_t seen = before;
    // Compares the inode after every single frame, because looking once at the end would count
    // several writes as one. A call with exactly one frame time runs one frame: t is 0 at first
    // and then no longer below the limit.
    auto step = [&](double seconds) {
        for (double t = 0; t < seconds; t += runner->frameTime()) {
            runner->StepFrames(1);
            if (const ino_t now = SaveInode(); now != seen)
                seen = now, ++writes;
        }
    };
    // Reads the file back through the save parser, so it shows what is on disk and not what the
    // manager holds in memory.
    auto savedCoins = [] { return SavedDatas::FromSaveFile(Engine::FileIO::ReadAll(GameDatas::SavePath()).value())->softCurrency; };
    ApplicationManager::AddSoftCurrency(150);
    ApplicationManager::AddSoftCurrency(150);
    step(runner->frameTime());
    EXPECT_EQ(writes, 1) << "two gains in one frame, one write";
    EXPECT_EQ(savedCoins(), 300u);
    ApplicationManager::AddSoftCurrency(45);
    step(runner->frameTime());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(savedCoins(), 345u);
    EXPECT_EQ(changes, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{0, 150}, {150, 300}, {300, 345}}));
    // There is one event for each gain, even when two share a write. The recorded value is 0 for
    // 150 and for 45 alike, so the amount cannot be read from it.
    EXPECT_EQ(events, (std::vector<std::string>{"SoftCurrency_in=0", "SoftCurrency_in=0", "SoftCurrency_in=0"}));
    step(3.0);
    EXPECT_EQ(writes, 2) << "nothing left to write";

    // Other changes wait for a pause of 1.5 s in them: a burst is written once.
    ApplicationManager::datas().SetThrowCount(1);
    // The second change comes 0.4 s after the first. After another 1.4 s the first is 1.8 s old
    // but the second only 1.4 s, so nothing is written yet; 0.2 s later the second passes 1.5 s
    // and the write comes.
    step(0.4);
    ApplicationManager::datas().SetThrowCount(2);
    step(1.4);
    EXPECT_EQ(writes, 2) << "the last change restarted the 1.5 s";
    step(0.2);
    EXPECT_EQ(writes, 3);
    ApplicationManager::datas().SetThrowCount(2);
    step(3.0);
    EXPECT_EQ(writes, 3) << "setting what is saved already writes nothing";
}

// Match counters change through plain setters; a kill after a match must not cost them.
TEST_F(ApplicationManagerTest, AnyChangeToTheSavedDataIsWrittenAboutASecondAndAHalfLater) {
    StartUp();
    runner->RunFor(2.0); // the start-up's own changes are on disk
    ApplicationManager::datas().SetGameWonCount(3);
    ApplicationManager::datas().SetLevelProgression(4);
    runner->RunFor(1.4);
    // After 1.4 s of the 1.5 s delay the file must still hold the old count. The 0.2 s that follow
    // carry it past the delay, and both changes arrive in the same file.
    EXPECT_EQ(SavedDatas::FromSaveFile(Engine::FileIO::ReadAll(GameDatas::SavePath()).value())->gameWonCount, 0u);
    runner->RunFor(0.2);
    const auto saved = SavedDatas::FromSaveFile(Engine::FileIO::ReadAll(GameDatas::SavePath()).value());
    EXPECT_EQ(saved->gameWonCount, 3u);
    EXPECT_EQ(saved->levelProgression, 4);
}

// A full or read-only disk: one error line, the progress kept in memory, attempts further and
// further apart, and the first attempt after the disk is back writes everything.
TEST_F(ApplicationManagerTest, FailingWritesLogOnceAndAreRetriedLessAndLessOften) {
    StartUp();
    runner->RunFor(2.0);
    // A folder takes the place of the save file, which makes each write fail until it is removed
    // further down.
    std::filesystem::remove(GameDatas::SavePath());
    std::filesystem::create_directories(GameDatas::SavePath()); // the file cannot be put there
    Engine::LogCapture log;
    std::vector<float> waits;
    // Forty rounds of 2 s make the eighty seconds. The first round sets 0, the value already
    // there; the others are real changes, ending at 39, the count expected on disk once writing
    // works again.
    for (int change = 0; change < 40; ++change) {
        ApplicationManager::datas().SetThrowCount(static_cast<std::uint64_t>(change));
        runner->RunFor(2.0);
        // Keeps a wait only if it is longer than the last one kept. The list therefore rises
        // strictly, and three entries mean that the delay has grown at least twice.
        if (waits.empty() || ApplicationManager::timeBeforeSave() > waits.back())
            waits.push_back(ApplicationManager::timeBeforeSave());
    }
    std::size_t errors = 0;
    for (const auto& line : log.lines())
        errors += line.level == Engine::Log::Level::Error;
    EXPECT_EQ(errors, 1u) << "eighty seconds of failing writes";
    ASSERT_GE(waits.size(), 3u);
    EXPECT_GT(waits.back(), 5.0f) << "the retry delay grows";
    EXPECT_TRUE(ApplicationManager::datas().hasUnsavedProgress());

    std::filesystem::remove(GameDatas::SavePath()); // the disk is usable again
    // One second more than the longest retry delay, so at least one attempt falls into this
    // stretch whatever delay had been reached.
    runner->RunFor(WriteRetryLongest());
    EXPECT_FALSE(ApplicationManager::datas().hasUnsavedProgress());
    EXPECT_EQ(SavedDatas::FromSaveFile(Engine::FileIO::ReadAll(GameDatas::SavePath()).value())->throwCount, 39u);
    ApplicationManager::datas().SetThrowCount(40);
    EXPECT_FLOAT_EQ(ApplicationManager::timeBeforeSave(), ApplicationManager::SAVE_DELAY) << "back to the usual rhythm";
}

// Runs no frame between the operations, so the lists show that events and notifications are sent
// within the calls themselves. Removing 1000 from 400 reports the real change, 400 to 0.
TEST_F(ApplicationManagerTest, EachCurrencyOperationSendsItsEventAndNotification) {
    StartUp();
    std::vector<std::string> notified;
    TestSupport::KeepForTest(ApplicationManager::onCoinsChange.Add([&](std::uint64_t a, std::uint64_t b) { notified.push_back("coins " + std::to_string(a) + ">" + std::to_string(b)); }));
    TestSupport::KeepForTest(ApplicationManager::onHardChange.Add([&](std::uint64_t a, std::uint64_t b) { notified.push_back("hard " + std::to_string(a) + ">" + std::to_string(b)); }));
    ApplicationManager::AddSoftCurrency(500);
    ApplicationManager::RemoveSoftCurrency(100);
    ApplicationManager::AddHardCurrency(7);
    ApplicationManager::RemoveHardCurrency(7);
    ApplicationManager::RemoveSoftCurrency(1000); // more than the balance: it stops at 0
    EXPECT_EQ(notified, (std::vector<std::string>{"coins 0>500", "coins 500>400", "hard 0>7", "hard 7>0", "coins 400>0"}));
    EXPECT_EQ(events, (std::vector<std::string>{"SoftCurrency_in=0", "SoftCurrency_out=0", "HardCurrency_in=0",
                                                "HardCurrency_out=0", "SoftCurrency_out=0"}));
    // No frame has run since the changes, so they cannot have been written yet.
    EXPECT_TRUE(ApplicationManager::datas().dirty());
}

TEST_F(ApplicationManagerTest, PauseAndQuitSaveAtOnce) {
    StartUp();
    ApplicationManager::AddSoftCurrency(20);
    // No frame runs between the gain and the reading of the file, so the write must happen inside
    // SetPaused, and further down inside RequestQuit.
    world->SetPaused(true);
    EXPECT_EQ(SavedDatas::FromSaveFile(Engine::FileIO::ReadAll(GameDatas::SavePath()).value())->softCurrency, 20u);
    world->SetPaused(false);
    ApplicationManager::AddSoftCurrency(5);
    world->RequestQuit();
    EXPECT_EQ(SavedDatas::FromSaveFile(Engine::FileIO::ReadAll(GameDatas::SavePath()).value())->softCurrency, 25u);
}

TEST_F(ApplicationManagerTest, ADuplicateManagerRemovesItself) {
    ApplicationManager& first = StartUp();
    ApplicationManager::AddSoftCurrency(10);
    // The second manager is not made through StartUp, because utcInitialized() is already true
    // from the first and would end the wait at once. The two frames after it give the duplicate
    // time to go.
    CreateManager();
    runner->StepFrames(2);
    EXPECT_EQ(ApplicationManager::singleton(), &first);
    EXPECT_EQ(world->FindObjectsOfType<ApplicationManager>().size(), 1u);
    // The data are static, so a duplicate that loaded or reset them on its way out would lose the
    // 10 coins.
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 10u);
}

// The gate logs a different number for each refusal, which shows where it stopped: 404 with ads
// switched off, 410 without a network, 415 with mediation not ready. The conditions are met one by
// one until it opens.
TEST_F(ApplicationManagerTest, RewardedGateChecksAdsThenNetworkThenMediation) {
    StartUp(false);
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    EXPECT_TRUE(log.Contains("Hello here is the lady that stops the ads 404"));

    log.Clear();
    ApplicationManager::config().application.enableAds = true;
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    EXPECT_TRUE(log.Contains("Hello here is the lady that stops the ads 415"));

    Moxitune::MXMediationManager::Instance()->SetSdkInitialized(true);
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo()) << "no interstitial loaded";
    Moxitune::MXMediation::Callbacks().OnRewardedLoaded.Invoke({});
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo()) << "the gate follows the interstitial, not the rewarded ad";
    Moxitune::MXMediation::Callbacks().OnInterstitialAdLoaded.Invoke({});
    EXPECT_TRUE(ApplicationManager::canWatchRewardedVideo());

    // Everything else is ready at this point, so the refusal can only come from the missing
    // network.
    Engine::Reachability::SetOverride(false);
    log.Clear();
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    EXPECT_TRUE(log.Contains("Hello here is the lady that stops the ads 410"));
    EXPECT_FALSE(log.Contains("Hello here is the lady that stops the ads 415"));
}

TEST_F(ApplicationManagerTest, PollerReportsOnlyChanges) {
    StartUp();
    std::vector<bool> reports;
    TestSupport::KeepForTest(ApplicationManager::onRewardedVideoAvailabilityChange.Add([&](bool available) { reports.push_back(available); }));
    // Availability changes only after the listener is in place, so the first pass that sees it has
    // to report true.
    Moxitune::MXMediationManager::Instance()->SetSdkInitialized(true);
    Moxitune::MXMediation::Callbacks().OnInterstitialAdLoaded.Invoke({});
    runner->RunFor(1.6);
    EXPECT_EQ(reports, std::vector<bool>{true});

    Engine::Reachability::SetOverride(false);
    log.Clear();
    runner->RunFor(6.0);
    EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "one report, not one per pass";
    // These log lines prove that the gate was asked at least three times in the 6 seconds; without
    // them a poller that had stopped would also give a single report.
    EXPECT_GE(log.Count("Hello here is the lady that stops the ads 410"), 3u);
    EXPECT_FALSE(ApplicationManager::singleton()->lastRewardedVideoAvailable);
}

TEST(ApplicationManagerCulture, PicksTheFirstCountryLocaleOfTheLanguage) {
    // An unknown language and an empty one both fall back to an English locale.
    const struct {
        const char* language;
        const char* prefix;
    } cases[] = {{"French", "fr_"}, {"German", "de_"}, {"Japanese", "ja_JP"}, {"Klingon", "en_"}, {"", "en_"}};
    for (const auto& c : cases) {
        ApplicationManager::CheckCulture(c.language);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the culture begins with the prefix.
        EXPECT_EQ(ApplicationManager::currentCulture().rfind(c.prefix, 0), 0u) << c.language << " -> " << ApplicationManager::currentCulture();
    }
}

TEST(ApplicationManagerClock, DayOfYearIsTheUtcOrdinalDay) {
    const struct {
        const char* instant;
        // Counted from 1: 14 March 2026 is 31 + 28 + 14 = 73, and the last day of the leap year
        // 2028 is 366. Half past midnight on 15 March at +01:00 is still 23:30 UTC on the 14th, so
        // it gives 73 as well.
        int day;
    } cases[] = {{"2026-01-01T00:00:00Z", 1}, {"2026-03-14T23:59:59Z", 73}, {"2026-12-31T12:00:00Z", 365},
                 {"2028-12-31T00:00:00Z", 366}, {"2026-03-15T00:30:00+01:00", 73}, {"1970-01-01T00:00:00Z", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationManager::DayOfYear(*Engine::ParseIso8601(c.instant)), c.day) << c.instant;
}

} // namespace
