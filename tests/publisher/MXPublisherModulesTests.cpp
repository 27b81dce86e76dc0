/*
 * Starts the complete set of publisher modules from an initial scene, as the game does, and
 * measures when the root reports and when the main scene opens. One test runs against a
 * development server and expects success on every level. The other runs without a usable backend
 * and expects a failed root, default values and a main scene that still opens within the loading
 * screen's maximum.
 */
#include "support/TestListeners.h"
#include "DevServerFixture.h"

#include "engine/core/WallClock.h"
#include "publisher/MXPublisherModules.h"
#include "publisher/core/MXLoadingScreen.h"
#include "publisher/core/MXMain.h"
#include "publisher/core/MoxituneSDK.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

using namespace Moxitune;

class MXPublisherModulesTest : public DevServerFixture {
protected:
    // Starts the initial scene as the game does and runs until the main scene opens.
    void RunInitialScene() {
        world->wallClock().SetUtcOffset(std::chrono::seconds(0));
        world->wallClock().SetNow(*Engine::ParseIso8601("2026-12-01T10:00:00Z"), 0.0);
        world->RegisterScene(0, "InitScene", [](Engine::Scene&) {
            MXPublisherModules::CreateAll();
            Engine::GameObject::Create("LoadingScreen").AddComponent<MXLoadingScreen>();
        });
        world->RegisterScene(1, "MainScene", [this](Engine::Scene&) { mainSceneAt = world->time().unscaledTime; });
        world->LoadScene(0);
        // The root module is created by the scene's callback, so a frame has to pass before its
        // callbacks can be subscribed to.
        StepFrames(1);
        TestSupport::KeepForTest(MoxituneSDK::Callbacks()->OnInitialized.Add([this](bool success) {
            rootResult = success;
            rootAt = world->time().unscaledTime;
        }));
        // The limit lies above the loading screen's 10 s maximum; if no main scene opens,
        // mainSceneAt keeps -1.
        RunUntil([this] { return mainSceneAt >= 0.0; }, 12.0);
    }

    // Empty means no report yet, which a plain bool could not tell from a failure.
    std::optional<bool> rootResult;
    double rootAt = -1.0, mainSceneAt = -1.0;
};

TEST_F(MXPublisherModulesTest, WithTheBackendEveryModuleSucceedsAndTheMainSceneOpens) {
    WriteConfigurations({{"cornhole-dev", {{{"type", "CONFIG"}, {"name", "Gameplay"}, {"params", {{"ThreeBags", 1}}}}}}});
    StartServer();
    RunInitialScene();
    ASSERT_TRUE(rootResult.has_value());
    EXPECT_TRUE(*rootResult);
    // Below the 3 s module time-out, so the success did not have to wait for one.
    EXPECT_LT(rootAt, 3.0);
    EXPECT_NEAR(mainSceneAt, rootAt, 0.1);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
    EXPECT_TRUE(MXMediation::IsSdkInitialized());
    EXPECT_EQ(world->activeScene()->buildIndex(), 1);
    EXPECT_EQ(MXMain::Instance()->ChildrenToInitialize(), 0.0f);
    // A manager added to or taken from CreateAll changes this count.
    EXPECT_EQ(MXMain::Instance()->TotalModules, 11.0f);
}

TEST_F(MXPublisherModulesTest, WithoutAnyBackendTheTreeReportsFailureWithoutDelayingTheMainScene) {
    for (bool deadServer : {false, true}) {
        SCOPED_TRACE(deadServer ? "dead server" : "offline");
        NewWorld();
        // The fixture's members last through both passes, so old results must go before the next
        // run.
        rootResult.reset();
        mainSceneAt = rootAt = -1.0;
        if (deadServer)
            PointGameAtDeadServer();
        else
            PointGameAt("");
        RunInitialScene();
        ASSERT_TRUE(rootResult.has_value());
        EXPECT_FALSE(*rootResult);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "[MX Remote Config] QD RemoteConfig module initialization failed !"));
        EXPECT_GE(mainSceneAt, 0.0);
        EXPECT_LE(mainSceneAt, 10.5);
        EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 0);
        // Otherwise the second pass could find the error line of the first.
        log.Clear();
    }
}
