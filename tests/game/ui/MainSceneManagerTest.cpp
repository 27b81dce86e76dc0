// The main scene's managers: scene start, the main menu entry and the rewarded-ad wrapper.
#include "support/TestListeners.h"
#include "UIFrameworkFixture.h"

#include "ui/ProcessingPopup.h"

#include "engine/ui/Text.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXMediationManager.h"

using namespace Zibbet;
using namespace Zibbet::UI;
using Zibbet::AdsManagement::RewardedVideoEvent;

class MainSceneManagerTest : public UIFrameworkFixture {
protected:
    void TearDown() override {
        Scene::ASceneManager::onSceneReady.RemoveAll();
        adListener.End(); // the facade's requests outlive a test when no mediation manager exists
        UIFrameworkFixture::TearDown();
    }

    // One request as it looked at the moment it was made. The callback is kept so that a test can
    // answer later, twice, or not at all.
    struct AdRequest {
        std::string placement;
        bool overlayShown = false;
        std::string overlayMessage;
        Moxitune::MXRewardedCallback callback;
    };
    // Records what the mediation is asked to show, as the ad module would receive it.
    void ListenToAdRequests() {
        adListener = Moxitune::MXMediation::Callbacks().ShowRewarded.Add([this](Moxitune::MXRewardedCallback callback, std::string placement) {
            // The overlay is read here, inside the request, because it is already closed again
            // when ShowRewardedVideo returns.
            requests.push_back({placement, ui->isProcessing(), ui->m_processingPopup->m_message->text, callback});
        });
    }
    static void MakeRewardedAdAvailable() {
        // The manager has to exist by now, so the tests call StartApplication(true) before this.
        Moxitune::MXMediationManager::Instance()->SetSdkInitialized(true);
        Moxitune::MXMediation::Callbacks().OnInterstitialAdLoaded.Invoke({});
    }

    Engine::Subscription adListener;
    std::vector<AdRequest> requests;
    // Answers in the order they arrive. Comparing the whole list catches a second answer as well
    // as a wrong one.
    std::vector<RewardedVideoEvent> results;
};

TEST_F(MainSceneManagerTest, WithoutTheApplicationTheInitialSceneLoadsFirst) {
    bool initialSceneBuilt = false;
    // Registered before the main scene is built, so that index 0 can be loaded when the missing
    // application sends the game there.
    world->RegisterScene(0, "InitScene", [&](Engine::Scene&) { initialSceneBuilt = true; });
    BuildMainScene();
    runner->StepFrames(1);
    EXPECT_TRUE(initialSceneBuilt);
    EXPECT_EQ(world->activeScene()->buildIndex(), 0);
    EXPECT_EQ(ApplicationManager::currentSceneManager(), nullptr);
}

TEST_F(MainSceneManagerTest, TheMainMenuWaitsForTheRemoteValuesAndTheSceneAnnouncesItself) {
    int ready = 0;
    // Subscribed before the scene is built, since the announcement comes during BuildMainScene.
    TestSupport::KeepForTest(Scene::ASceneManager::onSceneReady.Add([&] { ++ready; }));
    {
        Engine::ConstructionScope scope;
        Engine::GameObject::Create("ApplicationManager").AddComponent<ApplicationManager>();
    }
    runner->StepFrames(1);
    ASSERT_FALSE(ApplicationManager::config().isInitialized);
    BuildMainScene();
    EXPECT_EQ(ready, 1) << "ready on its first frame";
    // Being ready and showing the menu are separate steps: the scene has announced itself, yet no
    // panel is open.
    EXPECT_EQ(Panel<MainPanel>().initCount, 0);
    EXPECT_EQ(ui->currentPanel(), nullptr);

    // The menu opens within this call; no frame is run before the checks below.
    ApplicationManager::config().OnRemoteSettingsUpdate();
    EXPECT_EQ(Panel<MainPanel>().initCount, 1);
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_EQ(ui->rootPanel(), &Panel<MainPanel>());
    EXPECT_EQ(scene->UI(), ui);
    EXPECT_EQ(ui->sceneManager(), scene);
}

TEST_F(MainSceneManagerTest, NoRewardedVideoWhileTheGateIsClosed) {
    StartApplication(false);
    BuildMainScene();
    ListenToAdRequests();
    // A closed gate is told by the return value alone. The callback gets no Failed event, so a
    // caller has to look at both.
    EXPECT_FALSE(scene->ShowRewardedVideo([&](RewardedVideoEvent event) { results.push_back(event); }, "Shop"));
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(ui->isProcessing());
}

TEST_F(MainSceneManagerTest, RewardedVideoGoesThroughTheGateAndTheMediationFacade) {
    StartApplication(true);
    BuildMainScene();
    MakeRewardedAdAvailable();
    ListenToAdRequests();

    // Drops what the setup logged, so the counts of closed overlays below start from zero.
    log.Clear();
    ASSERT_TRUE(scene->ShowRewardedVideo([&](RewardedVideoEvent event) { results.push_back(event); }, "LosePopup_Retry"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].placement, "RewardedAd") << "the caller's location is not passed on";
    EXPECT_TRUE(requests[0].overlayShown) << "the processing overlay covers the request";
    EXPECT_EQ(requests[0].overlayMessage, "Loading ad");
    EXPECT_FALSE(ui->isProcessing());
    EXPECT_EQ(log.Count("processingPopup closed !!!"), 1u);
    // A true return means that the request went out, not that a reward was earned.
    EXPECT_TRUE(results.empty());

    requests[0].callback(true);
    ASSERT_TRUE(scene->ShowRewardedVideo([&](RewardedVideoEvent event) { results.push_back(event); }, "Shop"));
    requests[1].callback(false);
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded, RewardedVideoEvent::Failed}));
    // Two requests and two answers close the overlay once each: 1 after the first request, 2 after
    // its answer, 3 and 4 for the second pair.
    EXPECT_EQ(log.Count("processingPopup closed !!!"), 4u) << "and closed again with each result";
}

TEST_F(MainSceneManagerTest, ARewardArrivingAfterTheSceneIsGoneStillReachesTheCaller) {
    StartApplication(true);
    BuildMainScene();
    MakeRewardedAdAvailable();
    ListenToAdRequests();
    ASSERT_TRUE(scene->ShowRewardedVideo([&](RewardedVideoEvent event) { results.push_back(event); }, "Shop"));
    Engine::Destroy(scene->gameObject());
    Engine::Destroy(ui->gameObject());
    // Lets the destruction take effect before the answer comes, so the callback has to work
    // without the scene and its UI.
    runner->StepFrames(1);
    requests[0].callback(true);
    EXPECT_EQ(results, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded});
}

// Without an answer the caller would keep its buttons off for good.
TEST_F(MainSceneManagerTest, AnAdvertisementClosedEarlyOrNeverShownAnswersFailedOnce) {
    StartApplication(true);
    BuildMainScene();
    MakeRewardedAdAvailable();
    ListenToAdRequests();
    const auto record = [&](RewardedVideoEvent event) { results.push_back(event); };
    auto& mediation = Moxitune::MXMediation::Callbacks();

    ASSERT_TRUE(scene->ShowRewardedVideo(record, "LosePopup_Retry"));
    mediation.OnRewardedDisplayed.Invoke({});
    mediation.OnRewardedDismissed.Invoke({}); // closed before its end
    requests[0].callback(false);              // and a late failure report
    // Runs past the time limit as well, so a timer left running would show up as a second Failed.
    runner->RunFor(Scene::MainSceneManager::AD_SHOW_TIMEOUT + 0.5);
    EXPECT_EQ(results, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed});

    // Only the results are cleared. The requests keep counting, so this part's request is
    // requests[1].
    results.clear();
    ASSERT_TRUE(scene->ShowRewardedVideo(record, "LosePopup_Retry"));
    mediation.OnRewardedDisplayed.Invoke({});
    // Once the ad is on the screen the time limit no longer applies, so a long ad isn't reported
    // as failed.
    runner->RunFor(Scene::MainSceneManager::AD_SHOW_TIMEOUT + 0.5); // a long advertisement
    EXPECT_TRUE(results.empty());
    requests[1].callback(true); // watched to the end, then closed
    // The reward came first, so this dismissal must not add a Failed, unlike the dismissal without
    // a reward above.
    mediation.OnRewardedDismissed.Invoke({});
    EXPECT_EQ(results, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded});

    results.clear();
    ASSERT_TRUE(scene->ShowRewardedVideo(record, "Shop")); // none ready: the mediation stays silent
    // Checks both sides of the limit: half a second before it nothing has been answered, and one
    // second later, half a second past it, Failed has arrived.
    runner->RunFor(Scene::MainSceneManager::AD_SHOW_TIMEOUT - 0.5);
    EXPECT_TRUE(results.empty());
    runner->RunFor(1.0);
    EXPECT_EQ(results, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed});
    EXPECT_FALSE(ui->isProcessing());
}

TEST_F(MainSceneManagerTest, RewardedShownTellsThatAnAdvertisementAskedForWasOnScreen) {
    StartApplication(true);
    BuildMainScene();
    MakeRewardedAdAvailable();
    ListenToAdRequests();
    const auto record = [&](RewardedVideoEvent event) { results.push_back(event); };
    ASSERT_TRUE(scene->ShowRewardedVideo(record, "Shop"));
    // With no displayed event the request runs into the time limit, and the flag must stay false.
    runner->RunFor(Scene::MainSceneManager::AD_SHOW_TIMEOUT + 0.5); // none came up
    EXPECT_FALSE(scene->rewardedShown);
    requests[0].callback(false);

    ASSERT_TRUE(scene->ShowRewardedVideo(record, "Shop"));
    Moxitune::MXMediation::Callbacks().OnRewardedDisplayed.Invoke({});
    // The flag is set by the display itself, before any result is known.
    EXPECT_TRUE(scene->rewardedShown);
}

TEST_F(MainSceneManagerTest, ConfirmationAndClosablePopupNotifications) {
    StartApplication();
    BuildMainScene();
    LeaveGamePopup& popup = Popup<LeaveGamePopup>();
    std::vector<std::string> heard;
    // Has to be called after each opening, because closing or hiding the popup empties its
    // subscriber lists.
    auto listen = [&] {
        TestSupport::KeepForTest(popup.onConfirm.Add([&] { heard.push_back("confirm"); }));
        TestSupport::KeepForTest(popup.onDecline.Add([&] { heard.push_back("decline"); }));
        TestSupport::KeepForTest(popup.onClosed.Add([&] { heard.push_back("closed"); }));
    };

    ui->OpenPopup<LeaveGamePopup>();
    listen();
    popup.OnCloseButtonPressed();
    EXPECT_EQ(heard, (std::vector<std::string>{"decline", "closed"})) << "closing counts as declining";
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(popup.onConfirm.empty() && popup.onDecline.empty() && popup.onClosed.empty());

    heard.clear();
    ui->OpenPopup<LeaveGamePopup>();
    listen();
    // The qualified name calls the base class's version directly, without virtual dispatch.
    // Pressing twice shows that the first press did not drop the subscribers.
    popup.AConfirmPopup::OnAcceptButtonPressed();
    popup.AConfirmPopup::OnAcceptButtonPressed();
    EXPECT_EQ(heard, (std::vector<std::string>{"confirm", "confirm"})) << "accepting keeps its subscribers";
    EXPECT_TRUE(Shown(popup)) << "and leaves the popup to them";

    heard.clear();
    // Hidden directly instead of through the close button: the lists are emptied, but nobody is
    // told of a decline.
    popup.gameObject().SetActive(false);
    EXPECT_TRUE(popup.onConfirm.empty() && popup.onDecline.empty()) << "hiding forgets both lists";
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ui->activePopup(), nullptr);
}
