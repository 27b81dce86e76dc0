/*
 * Runs a small module tree on a virtual clock and checks what each level reports, logs and sends
 * as events. BuildTree creates the tree and hooks listeners that append to the fixture's vectors,
 * so a test sets the implementation's answer first, builds, advances time and then compares. A
 * result travels upward: the implementation completes or times out, its manager reports, and then
 * the root reports. The loading screen tests put a screen on the same tree and watch how it
 * follows that progress.
 */
#include "support/TestListeners.h"
#include "ModuleHelpers.h"
#include "PublisherFixture.h"

#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXLoadingScreen.h"
#include "publisher/core/MXMain.h"
#include "publisher/core/MoxituneSDK.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"

using namespace Moxitune;

namespace {

// Supplies a version that differs from the managers' 1.0: the implementation logs 9.9.9, which
// shows that its version comes from these settings.
class TestSettings : public MXModuleSettingsAbstract<TestSettings> {
protected:
    void LoadResources() override { version = "9.9.9"; }
};

class TestManager : public MXModuleParent<TestManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override { return "1.0"; }
    std::string ModuleName() const override { return "TestService"; }
    std::string RemoteConfigKey() const override { return "MXTestService"; }
    std::string LogColor() const override { return "white"; }
};

// An implementation whose service answers after a set time, or never (negative).
class TestImplementation : public MXModuleChild<TestImplementation, MXModuleCallbacks, TestManager, TestSettings> {
public:
    // Static because the tree creates the implementation itself, so a test has no object to
    // configure beforehand. The values must be in place before the module initialises, and they
    // outlive a test, which is why SetUp puts them back.
    static inline double answerAfter = -1.0;
    static inline bool answerSuccess = true;

    std::string ModuleName() const override { return "TestImpl"; }
    std::string RemoteConfigKey() const override { return "MXTestImpl"; }
    std::string LogColor() const override { return "white"; }

protected:
    void InitializeModule() override {
        // A negative time starts no routine, so nothing here completes the module and its time-out
        // decides. Zero still goes through the routine.
        if (answerAfter >= 0.0)
            StartRoutine(Answer());
    }

private:
    Engine::Routine Answer() {
        co_await Engine::WaitForSeconds(answerAfter);
        // answerSuccess is read after the wait, not when the wait starts.
        InitializationComplete(answerSuccess);
    }
};

// A manager without an implementation: it has nothing to wait for and still counts as a success in
// the tree.
class OtherManager : public MXModuleParent<OtherManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override { return "1.0"; }
    std::string ModuleName() const override { return "Other"; }
    std::string RemoteConfigKey() const override { return "MXOther"; }
    std::string LogColor() const override { return "white"; }
};

struct CompletionEvent {
    std::string module;
    bool success;
    float initTime;
};

} // namespace

class MXModuleTreeTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        TestImplementation::answerAfter = -1.0;
        TestImplementation::answerSuccess = true;
        // A zero offset and a fixed instant make local date text predictable: this one is saved as
        // 12/01/2026 10:00:00.
        world->wallClock().SetUtcOffset(std::chrono::seconds(0));
        world->wallClock().SetNow(*Engine::ParseIso8601("2026-12-01T10:00:00Z"), 0.0);
    }

    // Listeners are added after creation, because they need the created instances, but before a
    // frame runs, so no start event is missed. The vectors are not cleared here: a second call in
    // one test appends to what the first one left.
    void BuildTree() {
        CreateModules<MXMain, MXRemoteConfigManager, TestManager, TestImplementation, OtherManager>();
        TestSupport::KeepForTest(MXAnalytics::Callbacks().OnSendDesignEventDictio.Add([this](std::string id, nlohmann::json fields, float) {
            // A missing field reads as null, which converts to neither text, bool nor number, so
            // the JSON library throws instead of recording a half-filled event.
            if (id == "InitialisationComplete")
                completions.push_back({fields["module"], fields["success"], fields["initTime"]});
            if (id == "InitialisationStart")
                starts.push_back(fields["module"]);
        }));
        TestSupport::KeepForTest(MoxituneSDK::Callbacks()->OnInitialized.Add([this](bool success) { rootReports.push_back(success); }));
        TestSupport::KeepForTest(TestManager::Instance()->Callbacks().OnInitialized.Add(
            [this](bool success) { managerReports.push_back(success); }));
    }

    // Finds the first event of a module: after a time-out followed by a late success, that is the
    // time-out. The pointer goes into the vector, so it must not be kept while further frames can
    // add events.
    const CompletionEvent* Completion(const std::string& module) const {
        for (const auto& completion : completions)
            if (completion.module == module)
                return &completion;
        return nullptr;
    }

    std::vector<CompletionEvent> completions;
    std::vector<std::string> starts;
    std::vector<bool> rootReports;
    std::vector<bool> managerReports;
};

TEST_F(MXModuleTreeTest, AnImplementationThatNeverAnswersFailsAfterAboutThreeSeconds) {
    BuildTree();
    // Still under 3 s, so nothing has been reported; the next second crosses the time-out. One
    // failing implementation is enough to make its manager, and then the root, report false.
    RunFor(2.8);
    EXPECT_TRUE(managerReports.empty());
    RunFor(1.0);
    ASSERT_EQ(managerReports, std::vector<bool>{false});
    const CompletionEvent* impl = Completion("TestImpl");
    ASSERT_NE(impl, nullptr);
    EXPECT_FALSE(impl->success);
    // The window accepts a measured time of up to 0.45 s beyond the 3 s time-out.
    EXPECT_GE(impl->initTime, 3.0f);
    EXPECT_LE(impl->initTime, 3.45f);
    EXPECT_EQ(rootReports, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "[MX TestService] TestImpl module initialization failed !"));
    EXPECT_FALSE(MoxituneSDK::IsInitialized());
}

TEST_F(MXModuleTreeTest, EveryModuleStartsAndCompletesWithTheExactEvents) {
    TestImplementation::answerAfter = 0.5;
    BuildTree();
    RunFor(1.0);
    // Each module sends its start after its children have started, so the root's comes last.
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back(), "SDK");
    // Sorting removes the order between siblings, which this test leaves open. It must follow the
    // check of the last entry, because afterwards TestService is last, not SDK.
    std::sort(starts.begin(), starts.end());
    // Six names for five created types: Analytics starts too, although BuildTree does not name it.
    EXPECT_EQ(starts, (std::vector<std::string>{"Analytics", "Other", "Remote Config", "SDK", "TestImpl", "TestService"}));
    ASSERT_EQ(rootReports, std::vector<bool>{true});
    for (const char* module : {"SDK", "Remote Config", "TestService", "TestImpl", "Other"}) {
        SCOPED_TRACE(module);
        // ASSERT leaves the test here, before the next line could dereference a null pointer.
        ASSERT_NE(Completion(module), nullptr);
        EXPECT_TRUE(Completion(module)->success);
    }
    EXPECT_NEAR(Completion("TestImpl")->initTime, 0.5f, 0.05f);
    EXPECT_TRUE(log.Contains("[MX TestImpl] Version : 9.9.9"));
    EXPECT_TRUE(log.Contains("[MX TestImpl] Initialization started..."));
    EXPECT_TRUE(log.Contains("[MX Other] No implementation."));
    EXPECT_TRUE(MoxituneSDK::IsInitialized());
}

// The shipped setting: a tree whose implementation fails still writes nothing of its own to the log.
TEST_F(MXModuleTreeTest, WithTheDebugSettingOffTheModulesWriteNothing) {
    MXDebugSettings::settings().logEnabled = false;
    TestImplementation::answerAfter = -1.0; // never answers: fails after its time-out
    BuildTree();
    // 6 s is well past the time-out of about 3 s, so the failure that would otherwise be logged
    // has happened.
    RunFor(6.0);
    ASSERT_EQ(rootReports, std::vector<bool>{false});
    // With position 0, rfind can match only at the start of a message, so lines from elsewhere are
    // allowed and just the modules' own prefix is refused.
    for (const auto& line : log.lines())
        EXPECT_NE(line.message.rfind("[MX ", 0), 0u) << line.message;
}

TEST_F(MXModuleTreeTest, ASwitchedOffModuleClearsItselfAndCountsAsReported) {
    BuildTree();
    // The key is the one TestImplementation returns from RemoteConfigKey, and 0 switches the
    // module off. The override comes before the first frame, while the module has not yet started.
    MXRemoteConfig::OverrideDefaultValue("MXTestImpl", 0);
    // Half a second is too short for a time-out, and the implementation never answers here, so the
    // success of both levels can come only from the module being switched off.
    RunFor(0.5);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX TestImpl] Module disabled by Config !"));
    EXPECT_EQ(managerReports, std::vector<bool>{true});
    EXPECT_EQ(rootReports, std::vector<bool>{true});
    EXPECT_EQ(Completion("TestImpl"), nullptr);
}

TEST_F(MXModuleTreeTest, ALateSuccessMarksTheModuleButTheTreeCompletesOnce) {
    // The answer at 4 s falls after the time-out at about 3 s, and the run of 5 s covers both. The
    // late success marks the implementation as initialised, but the failure already reported by
    // manager and root stands and is not followed by a second report.
    TestImplementation::answerAfter = 4.0;
    BuildTree();
    RunFor(5.0);
    auto* impl = TestImplementation::Instance();
    EXPECT_TRUE(impl->IsInitialized());
    EXPECT_EQ(managerReports, std::vector<bool>{false});
    EXPECT_EQ(rootReports, std::vector<bool>{false});
    int implCompletions = 0;
    for (const auto& completion : completions)
        implCompletions += completion.module == "TestImpl";
    EXPECT_EQ(implCompletions, 2); // the time-out, then the late success
    // One more completion, after the module is already marked as initialised, is answered with a
    // warning.
    impl->InitializationComplete(true);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning,
                             "[MX TestImpl] End of initialization has already been triggered !"));
}

TEST_F(MXModuleTreeTest, ConnectionDatesOnTheFirstAndALaterRun) {
    BuildTree();
    RunFor(0.1);
    EXPECT_TRUE(MoxituneSDK::IsFirstConnection());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(MXMain::PP_DATE_FIRST_CO), "12/01/2026 10:00:00");
    EXPECT_TRUE(log.Contains("[MX SDK] Save Date First Connection : 12/01/2026 10:00:00"));
    EXPECT_EQ(MoxituneSDK::DaysSinceFirstCo(), 0);

    // Moves the last connection away from the first so that the two day counts differ. The text is
    // month first: 12/04 is 4 December.
    Engine::PlayerPrefs::SetString(MXMain::PP_DATE_LAST_CO, "12/04/2026 09:00:00");
    NewWorld();
    world->wallClock().SetUtcOffset(std::chrono::seconds(0));
    // The clock is set again for the new world, while the preferences carry over and make this a
    // later run. From 1 December 10:00 to 6 December 11:00 gives 5 days, and from 4 December 09:00
    // gives 2.
    world->wallClock().SetNow(*Engine::ParseIso8601("2026-12-06T11:00:00Z"), 0.0);
    log.Clear();
    BuildTree();
    RunFor(0.1);
    EXPECT_FALSE(MoxituneSDK::IsFirstConnection());
    EXPECT_EQ(MoxituneSDK::DaysSinceFirstCo(), 5);
    EXPECT_EQ(MoxituneSDK::DaysSinceLastCo(), 2);
    EXPECT_TRUE(log.Contains("[MX SDK] Day since first connection : 5"));
    EXPECT_TRUE(log.Contains("[MX SDK] Day since last connection : 2"));
    // Only the first 16 characters, down to the minute, are compared, because the seconds may have
    // moved on while frames ran.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(MXMain::PP_DATE_LAST_CO).substr(0, 16), "12/06/2026 11:00");
}

TEST_F(MXModuleTreeTest, TheLoadingScreenOpensTheMainSceneWhenTheTreeCompletesOrAtItsMaximum) {
    struct Case {
        double answerAfter;   // the implementation's answer; negative: never, and no time-out either
        double openedAtLeast; // virtual seconds
        double openedAtMost;
    };
    // In the first case the tree completes at about 1 s and that opens the scene. In the second it
    // never completes, and the screen's own maximum of 10 s opens it.
    for (const Case c : {Case{1.0, 0.9, 1.3}, Case{-1.0, 10.0, 10.5}}) {
        SCOPED_TRACE(c.answerAfter);
        NewWorld();
        TestImplementation::answerAfter = c.answerAfter;
        double openedAt = -1.0;
        world->RegisterScene(0, "InitScene", [&](Engine::Scene&) {
            BuildTree();
            if (c.answerAfter < 0) {
                // Takes the time-outs away from the implementation and its manager. With them the
                // tree would complete as failed after about 3 s, and the scene would open long
                // before the 10 s maximum.
                TestImplementation::Instance()->InitWithoutTimer();
                TestManager::Instance()->InitWithoutTimer();
            }
            Engine::GameObject::Create("Loading").AddComponent<MXLoadingScreen>();
        });
        world->RegisterScene(1, "MainScene", [&](Engine::Scene&) { openedAt = world->time().unscaledTime; });
        world->LoadScene(0);
        // The limit of 12 s lies above the latest accepted opening at 10.5 s. If the scene does
        // not open, openedAt keeps -1 and the lower bound fails.
        RunUntil([&] { return openedAt >= 0.0; }, 12.0);
        EXPECT_GE(openedAt, c.openedAtLeast);
        EXPECT_LE(openedAt, c.openedAtMost);
        ASSERT_NE(world->activeScene(), nullptr);
        EXPECT_EQ(world->activeScene()->buildIndex(), 1);
    }
}

TEST_F(MXModuleTreeTest, TheLoadingBarFollowsTheManagersStillToReport) {
    TestImplementation::answerAfter = 1.0;
    BuildTree();
    auto& screen = Engine::GameObject::Create("Loading").AddComponent<MXLoadingScreen>();
    // This test registers no scene to open, so the screen closes its panel instead.
    screen.ActionWhenLoaded = MXLoadingScreen::LoadedAction::ClosePanel;
    std::vector<float> fills;
    screen.ProgressBar = [&](float fill) { fills.push_back(fill); };
    RunFor(0.5);
    ASSERT_FALSE(fills.empty());
    // Every manager but the test one has reported.
    const float total = MXMain::Instance()->TotalModules;
    ASSERT_GE(total, 3.0f);
    // With one manager still out, the fill is 1 - 1/total: 0.75 for a total of 4.
    EXPECT_NEAR(fills.back(), 1.0f - 1.0f / total, 1e-4f);
    RunFor(1.0);
    EXPECT_TRUE(screen.isClosed());
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

TEST_F(MXModuleTreeTest, InTimeModeTheBarFillsWithTimeAndTheScreenClosesAtItsMaximum) {
    BuildTree();
    auto& screen = Engine::GameObject::Create("Loading").AddComponent<MXLoadingScreen>();
    screen.Mode = MXLoadingScreen::ProgressMode::LoadWithTime;
    screen.ActionWhenLoaded = MXLoadingScreen::LoadedAction::ClosePanel;
    // Progress is elapsed time divided by this maximum and stops at 1: 1 s of 2 s gives 0.5, and
    // 2.5 s gives 1, not 1.25.
    screen.MaxLoadingTime = 2.0f;
    RunFor(1.0);
    EXPECT_NEAR(screen.progress(), 0.5f, 0.02f);
    EXPECT_FALSE(screen.isClosed()); // the tree completed, but this mode waits for its time
    RunFor(1.5);
    EXPECT_TRUE(screen.isClosed());
    EXPECT_NEAR(screen.progress(), 1.0f, 0.02f);
}

TEST_F(MXModuleTreeTest, ASecondModuleObjectOfOneTypeDestroysItself) {
    BuildTree();
    Engine::GameObject& extra = Engine::GameObject::Create("SecondManager");
    extra.AddComponent<TestManager>();
    // Within one frame the duplicate goes together with its game object, so extra must not be used
    // after this line. The first instance stays.
    StepFrames(1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX TestService] Module has already been instantiated."));
    EXPECT_EQ(Engine::FindObjectsOfType<TestManager>(true).size(), 1u);
    EXPECT_EQ(Engine::GameObject::Find("SecondManager"), nullptr);
}
