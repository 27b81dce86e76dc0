/*
 * Checks the tracking consent modules on a platform that needs no prompt, and the window shown
 * before the system prompt. The first test listens to the initialization callbacks and records the
 * frame of each success. The second drives MXCustomPrePopup directly: a remote index picks a name
 * from the settings, the template registered under that name becomes the window, and a design
 * event reports the choice.
 */
#include "support/TestListeners.h"
#include "ModuleHelpers.h"
#include "PublisherFixture.h"

#include "publisher/core/MXPlatform.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/consent/MXATTManager.h"
#include "publisher/consent/MXATTPrePopupManager.h"
#include "publisher/consent/MXCustomPrePopup.h"
#include "publisher/consent/MXCustomPrePopupDisplay.h"
#include "publisher/consent/MXEngineATT.h"
#include "publisher/core/MXMain.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"

using namespace Moxitune;

class MXConsentTest : public PublisherFixture {};

TEST_F(MXConsentTest, TrackingModulesSucceedInTheFrameTheyStart) {
    CreateModules<MXMain, MXRemoteConfigManager, MXATTManager, MXEngineATT, MXATTPrePopupManager, MXCustomPrePopup>();
    std::vector<std::uint64_t> attFrames, prePopupFrames;
    TestSupport::KeepForTest(MXATTManager::Instance()->Callbacks().OnInitialized.Add([&](bool ok) {
        if (ok)
            attFrames.push_back(world->time().frameCount);
    }));
    TestSupport::KeepForTest(MXATTPrePopupManager::Instance()->Callbacks().OnInitialized.Add([&](bool ok) {
        if (ok)
            prePopupFrames.push_back(world->time().frameCount);
    }));
    // The listeners must be in place before this step, since both modules report success within
    // frame 1. Comparing whole vectors also proves that each success is reported once.
    StepFrames(1);
    EXPECT_EQ(attFrames, std::vector<std::uint64_t>{1});
    EXPECT_EQ(prePopupFrames, std::vector<std::uint64_t>{1});
    EXPECT_TRUE(MXATTManager::Instance()->isATTCompliant);
    EXPECT_TRUE(log.Contains("[MX Engine ATT] Current platform : " + Moxitune::MXPlatform::Description() + " - No need for ATT"));
    EXPECT_TRUE(log.Contains("[MX CustomPrePopup] Current platform : " + Moxitune::MXPlatform::Description() + " - No need for ATT PrePopup"));
    EXPECT_TRUE(MXMain::Instance()->IsInitialized());
}

TEST_F(MXConsentTest, ThePrePromptShowsTheWindowTheRemoteIndexNames) {
    struct Case {
        int remoteIndex;
        std::string shown;
        bool error;
    };
    // With two windows the valid indexes are 0 and 1. An index past the end (5) and a negative one
    // (-1) both fall back to the first window and log an error.
    for (const Case& c : {Case{1, "SecondWindow", false}, Case{5, "FirstWindow", true}, Case{-1, "FirstWindow", true}}) {
        SCOPED_TRACE(c.remoteIndex);
        // Every case gets fresh modules and an empty log, so neither a window nor an error of the
        // case before can satisfy the checks.
        NewWorld();
        log.Clear();
        // These names must match the templates registered below, because a window is found by
        // name.
        MXCustomPrePopupSettings::settings().prePopupWindows = {"FirstWindow", "SecondWindow"};
        for (const char* name : {"FirstWindow", "SecondWindow"})
            world->RegisterTemplate(name, [](Engine::GameObject& root) { root.AddComponent<MXCustomPrePopupDisplay>(); });
        CreateModules<MXMain, MXRemoteConfigManager, MXATTPrePopupManager, MXCustomPrePopup>();
        std::vector<float> displays;
        TestSupport::KeepForTest(MXAnalytics::Callbacks().OnSendDesignEventSimple.Add([&](const std::string& id, float value) {
            if (id == "ATTPrePopupDisplay")
                displays.push_back(value);
        }));
        // The override is set after the modules are created and no frame is stepped before Show,
        // so the index has to be read when Show is called.
        MXRemoteConfig::OverrideDefaultValue("CustomPrePopupDisplay", c.remoteIndex);
        MXCustomPrePopup::Instance()->Show();
        Engine::GameObject* window = MXCustomPrePopup::Instance()->CurrentPrePopup();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->name(), c.shown);
        EXPECT_TRUE(window->activeSelf());
        // The event carries the index of the window really shown, not the one asked for: 1 gives
        // 1.0, while 5 and -1 give 0.0.
        EXPECT_EQ(displays, std::vector<float>{c.error ? 0.0f : static_cast<float>(c.remoteIndex)});
        EXPECT_EQ(log.Contains(Engine::Log::Level::Error,
                               "[MX CustomPrePopup] Invalid index for prepopup : " + std::to_string(c.remoteIndex)),
                  c.error);
        // Validating only deactivates the window; the object still exists here, which is why the
        // pointer can be read once more.
        window->GetComponent<MXCustomPrePopupDisplay>()->ValidateButton();
        EXPECT_FALSE(window->activeSelf());
    }
}
