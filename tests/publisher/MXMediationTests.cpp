/*
 * Drives the mediation layer against a simulated ad SDK, in simulated time, and checks what the
 * game and the analytics get to see. SDK events go to one ad object per unit, which filters them
 * by unit id, raises the MXMediation callbacks, records ad and design events, and asks for the
 * next load. Settings such as fill rate and extra units must be set before StartMediation;
 * afterwards Sdk().behaviour() changes the running SDK. An ad can be shown only after its load has
 * finished, so tests wait for readiness first.
 */
#include "support/TestListeners.h"
#include "MediationFixture.h"

#include "publisher/mediation/MXMediationMaxInterstitialAd.h"
#include "publisher/mediation/MXMediationMaxRewardedAd.h"
#include "publisher/mediation/MXRetryDelay.h"
#include "publisher/consent/MXUserConsent.h"

#include <climits>
#include <cmath>

using namespace Moxitune;
using Analytics::AdAction;
using Analytics::AdType;

class MXMediationTest : public MediationFixture {};

TEST(MXRetryDelayTest, DoublesFromTwoSecondsAndNeverOverflows) {
    int attempt = 0;
    std::vector<double> delays;
    // The attempt number is raised before the delay is computed, so the first delay belongs to
    // attempt 1: attempts 1 to 4 give 2, 4, 8 and 16 seconds.
    for (int i = 0; i < 4; ++i) {
        attempt = MXRetryDelay::NextAttempt(attempt);
        delays.push_back(MXRetryDelay::Seconds(attempt));
    }
    EXPECT_EQ(delays, (std::vector<double>{2.0, 4.0, 8.0, 16.0}));
    // The counter stays at its maximum, because adding one to INT_MAX would be signed overflow.
    EXPECT_EQ(MXRetryDelay::NextAttempt(INT_MAX), INT_MAX);
    // These values surround the places where doubling breaks: 64 is too far for a 64-bit shift,
    // and 2 to the power of 1024 no longer fits a double and becomes infinity. The delay must stay
    // finite, yet longer than that of attempt 63.
    for (int many : {64, 1023, 1024, 5000, INT_MAX}) {
        SCOPED_TRACE(many);
        const double delay = MXRetryDelay::Seconds(many);
        EXPECT_TRUE(std::isfinite(delay));
        EXPECT_GT(delay, MXRetryDelay::Seconds(63));
    }
}

TEST_F(MXMediationTest, FailedLoadsRetryAfterTwoFourAndEightSecondsThenASuccessResets) {
    // With a fill rate of zero every load fails, starting with the first.
    MXApplovinMaxSettings::settings().fillRate = 0.0;
    StartMediation();
    std::vector<double> failures;
    TestSupport::KeepForTest(MXMediation::Callbacks().OnInterstitialAdFailedToLoad.Add(
        [&] { failures.push_back(world->time().unscaledTime); }));
    ASSERT_TRUE(RunUntil([&] { return failures.size() == 3; }, 30.0));
    EXPECT_FALSE(MXMediation::IsInterstitialReady());
    // Changed right after the third failure, while the 8 second delay is running, so the fourth
    // load is the one that succeeds.
    Sdk().behaviour().fillRate = 1.0;
    ASSERT_TRUE(RunUntil([&] { return MXMediation::IsInterstitialReady(); }, 20.0));
    const double loadedAt = world->time().unscaledTime;

    // Each gap is the retry delay plus the network's one second of load latency.
    const double frame = runner->frameTime();
    // Time advances in whole frames, so the delay and the load can each end up to a frame late;
    // hence the tolerance of two frames.
    EXPECT_NEAR(failures[1] - failures[0], 2.0 + 1.0, 2 * frame);
    EXPECT_NEAR(failures[2] - failures[1], 4.0 + 1.0, 2 * frame);
    EXPECT_NEAR(loadedAt - failures[2], 8.0 + 1.0, 2 * frame);
    // A success sets the attempt back to zero, so a later failure would start again at 2 seconds.
    EXPECT_EQ(Max().DefaultInterstitial()->RetryAttempt(), 0);

    std::vector<DesignEvent> loading;
    for (const auto& event : Design("AdLoadingTime"))
        if (event.fields["type"] == "Interstitial")
            loading.push_back(event);
    ASSERT_EQ(loading.size(), 1u);
    // Three failed loads and the successful one make four. The reported time covers the last load
    // alone, about 1 second, and not the 14 seconds of waiting between the attempts.
    EXPECT_EQ(loading[0].fields["loadIteration"], 4.0);
    EXPECT_EQ(loading[0].fields["unitId"], InterstitialUnit());
    EXPECT_NEAR(loading[0].fields["time"].get<double>(), 1.0, 2 * frame);
    // A failed load is recorded under the same FailedShow action as a failed display, so that
    // count alone does not tell the two apart.
    EXPECT_EQ(CountAdEvents(AdAction::FailedShow, AdType::Interstitial), 3);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX ApplovinMax] Interstitial failed to Load"));
}

TEST_F(MXMediationTest, AnInterstitialGoesThroughEveryReport) {
    StartMediation();
    ASSERT_TRUE(RunUntil([] { return MXMediation::IsInterstitialReady(); }, 5.0));
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Interstitial Ad Loaded"));
    EXPECT_EQ(CountAdEvents(AdAction::Loaded, AdType::Interstitial), 1);
    // -1 means that no interstitial has been shown yet; from the first display on, the value is
    // zero or more.
    EXPECT_EQ(Max().TimeSinceLastInterstitial(), -1.0f);

    int displayed = 0, dismissed = 0, clicked = 0, impressions = 0;
    auto& callbacks = MXMediation::Callbacks();
    TestSupport::KeepForTest(callbacks.OnInterstitialAdDisplayed.Add([&](MXAdInfo) { ++displayed; }));
    TestSupport::KeepForTest(callbacks.OnInterstitialAdDismissed.Add([&](MXAdInfo) { ++dismissed; }));
    TestSupport::KeepForTest(callbacks.OnInterstitialAdClicked.Add([&](MXAdInfo) { ++clicked; }));
    // Adds one only if both the unit id and a positive revenue are right, so a wrong impression
    // leaves the count at 0.
    TestSupport::KeepForTest(callbacks.OnInterstitialAdImpression.Add([&](std::string unit, MXAdInfo info) {
        impressions += unit == InterstitialUnit() && info.Revenue > 0.0;
    }));
    MXMediation::ShowInterstitial("Menu");
    StepFrames(2);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Interstitial Ad Displayed"));
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Interstitial Impression validated"));
    EXPECT_GE(Max().TimeSinceLastInterstitial(), 0.0f);
    Sdk().Click(InterstitialUnit());
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Interstitial Ad Clicked"));

    RunFor(5.5);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(Design("Interstitial:Dismissed").size(), 1u);
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Interstitial Ad Dismissed"));
    // The order matters as well as the content: each step must be reported once, with the
    // placement given to ShowInterstitial. Loaded events are filtered out below because they
    // belong to loading and not to this showing.
    const std::vector<AdEvent> expected = {
        {AdAction::Show, AdType::Interstitial, "SimulatedNetwork", "Menu"},
        {AdAction::Impression, AdType::Interstitial, "SimulatedNetwork", "Menu"},
        {AdAction::Clicked, AdType::Interstitial, "SimulatedNetwork", "Menu"},
        {AdAction::Dismissed, AdType::Interstitial, "SimulatedNetwork", "Menu"},
    };
    std::vector<AdEvent> interstitialEvents;
    for (const auto& event : adEvents)
        if (event.type == AdType::Interstitial && event.action != AdAction::Loaded)
            interstitialEvents.push_back(event);
    EXPECT_EQ(interstitialEvents, expected);
    // The next one was asked for as soon as this one closed; readiness never dropped.
    EXPECT_EQ(Max().DefaultInterstitial()->LoadIteration(), 2.0f);
    EXPECT_TRUE(MXMediation::IsInterstitialReady());
}

TEST_F(MXMediationTest, AnInterstitialThatFailsToDisplayReportsAndLoadsAgain) {
    StartMediation();
    ASSERT_TRUE(RunUntil([] { return MXMediation::IsInterstitialReady(); }, 5.0));
    // Set once the ad is ready, so that the load succeeds and only the display fails.
    Sdk().behaviour().displayFailureRate = 1.0;
    int failed = 0;
    TestSupport::KeepForTest(MXMediation::Callbacks().OnInterstitialAdFailedToDisplay.Add([&](MXAdInfo) { ++failed; }));
    MXMediation::ShowInterstitial("Menu");
    StepFrames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX ApplovinMax] Interstitial failed to Display"));
    EXPECT_EQ(CountAdEvents(AdAction::FailedShow, AdType::Interstitial), 1);
    // The failed display used up the ad, so a second load has already been requested.
    EXPECT_EQ(Max().DefaultInterstitial()->LoadIteration(), 2.0f);
}

TEST_F(MXMediationTest, NoReadyInterstitialShowsNothing) {
    StartMediation();
    // One frame is far shorter than the one second of load latency, so no ad can be ready. The
    // request is still logged, but no Show event may follow.
    StepFrames(1);
    MXMediation::ShowInterstitial("Menu");
    RunFor(0.2);
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Show Interstitial Ad"));
    EXPECT_EQ(CountAdEvents(AdAction::Show, AdType::Interstitial), 0);
}

TEST_F(MXMediationTest, EventsOfAnotherInterstitialUnitAreIgnored) {
    // The ad objects are created at start, so the extra units must be listed before it. The iOS
    // entry proves that units of another platform are left out.
    MXApplovinMaxSettings::settings().AdditionalUnitIds = {{"dev-inter-0002", MXAdType::Interstitial, "Android"},
                                                           {"ios-only", MXAdType::Interstitial, "iOS"}};
    StartMediation();
    ASSERT_TRUE(RunUntil([] { return MXMediation::IsInterstitialReady(); }, 5.0));
    EXPECT_EQ(Max().MediationAds().size(), 5u); // four defaults and the one Android extra
    int displayed = 0;
    TestSupport::KeepForTest(MXMediation::Callbacks().OnInterstitialAdDisplayed.Add([&](MXAdInfo) { ++displayed; }));
    MXMediation::ShowInterstitialWithId("dev-inter-0002", "Shop");
    StepFrames(2);
    EXPECT_EQ(displayed, 1); // one report: the default unit's object ignored the other unit's event
    // The account's own unit id is masked in the log.
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX ApplovinMax] Not the same ids : dev-inter-0002 - ****"));
    EXPECT_EQ(CountAdEvents(AdAction::Impression, AdType::Interstitial), 1);
}

// The callback gets true when the reward is earned and false when the ad cannot be displayed. When
// the player closes the ad early it is not called at all, so silence is a valid outcome.
TEST_F(MXMediationTest, RewardedCallbackRules) {
    enum class Ending { WatchedToEnd, DisplayFails, ClosedEarly };
    struct Case {
        const char* name;
        Ending ending;
        std::vector<bool> calls;
    };
    const Case cases[] = {
        {"watched to the end", Ending::WatchedToEnd, {true}},
        {"fails to display", Ending::DisplayFails, {false}},
        {"closed early", Ending::ClosedEarly, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world does not empty the recorded event lists, so they are cleared by hand;
        // otherwise the counts of one case would add to the next.
        NewWorld();
        adEvents.clear();
        designEvents.clear();
        StartMediation();
        ASSERT_TRUE(RunUntil([] { return MXMediation::IsRewardedReady(); }, 5.0));
        Sdk().behaviour().displayFailureRate = c.ending == Ending::DisplayFails ? 1.0 : 0.0;
        std::vector<bool> calls;
        MXMediation::ShowRewarded([&](bool rewarded) { calls.push_back(rewarded); }, "RewardedAd");
        // The ad must be on screen before it can be closed early, so these frames come first.
        StepFrames(2);
        if (c.ending == Ending::ClosedEarly)
            Presenter().CloseEarly();
        RunFor(6.0);
        EXPECT_EQ(calls, c.calls);
        // Expected once for all three endings, even the failed display: it says that an ad was
        // available for the request, not that the player was rewarded.
        EXPECT_EQ(Design("RewardedRewardedAd:succeeded").size(), 1u);
        // The count is compared with a condition, where true stands for 1 and false for 0.
        EXPECT_EQ(CountAdEvents(AdAction::RewardReceived, AdType::RewardedVideo), c.ending == Ending::WatchedToEnd);
        EXPECT_EQ(CountAdEvents(AdAction::Dismissed, AdType::RewardedVideo), c.ending != Ending::DisplayFails);
        EXPECT_EQ(CountAdEvents(AdAction::FailedShow, AdType::RewardedVideo), c.ending == Ending::DisplayFails);
        EXPECT_EQ(Max().DefaultRewarded()->LoadIteration(), 2.0f); // reloaded after every ending
    }
}

// A second request replaces the stored callback. The first one is dropped without a call, not even
// with false.
TEST_F(MXMediationTest, OnlyTheLatestRewardedCallbackIsCalled) {
    StartMediation();
    ASSERT_TRUE(RunUntil([] { return MXMediation::IsRewardedReady(); }, 5.0));
    std::vector<int> calls;
    MXMediation::ShowRewarded([&](bool) { calls.push_back(1); }, "RewardedAd");
    MXMediation::ShowRewarded([&](bool) { calls.push_back(2); }, "RewardedAd");
    RunFor(6.0);
    EXPECT_EQ(calls, std::vector<int>{2});
}

// Without a ready ad the callback is not called with false either. A caller that waits for it has
// to check IsRewardedReady first.
TEST_F(MXMediationTest, NoRewardedAdReadySendsTheNoAdEventAndNeverCallsBack) {
    MXApplovinMaxSettings::settings().fillRate = 0.0;
    StartMediation();
    // Longer than the one second of load latency, so the first load has already failed when the ad
    // is requested.
    RunFor(2.0);
    bool called = false;
    MXMediation::ShowRewarded([&](bool) { called = true; }, "RewardedAd");
    RunFor(6.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(Design("RewardedNoAdRewardedAd:NoAdReady").size(), 1u);
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Show Rewarded Ad"));
}

TEST_F(MXMediationTest, ReadinessFlagsFollowLoadResultsOnly) {
    StartMediation();
    ASSERT_TRUE(RunUntil([] { return MXMediation::IsInterstitialReady() && MXMediation::IsRewardedReady(); }, 5.0));
    EXPECT_TRUE(MXMediation::IsSdkInitialized());
    MXMediation::ShowInterstitial("Menu");
    StepFrames(2);
    EXPECT_TRUE(MXMediation::IsInterstitialReady()); // showing does not clear it
    // The ad on screen is not affected; only the load requested when it closes fails. Seven
    // seconds cover the showing, which ends within 5.5 seconds, and one second of latency.
    Sdk().behaviour().fillRate = 0.0;
    RunFor(7.0); // closes, reloads, the reload fails
    EXPECT_FALSE(MXMediation::IsInterstitialReady());
}

TEST_F(MXMediationTest, ConsentReachesTheAdSdk) {
    StartMediation();
    RunFor(0.1);
    EXPECT_TRUE(Sdk().hasUserConsent());
    EXPECT_FALSE(Sdk().doNotSell());
    EXPECT_FALSE(Sdk().userId().empty());
    // No frame is stepped before the checks, so the change must be passed on at once. The
    // do-not-sell flag has the opposite sense: refusing turns it on.
    MXUserConsent::SetConsent(false, false);
    EXPECT_FALSE(Sdk().hasUserConsent());
    EXPECT_TRUE(Sdk().doNotSell());
    EXPECT_TRUE(log.Contains("[MX ApplovinMax] Consent updated !"));
}

TEST_F(MXMediationTest, RewardedEventsOfAnotherUnitAreIgnoredSilently) {
    MXApplovinMaxSettings::settings().AdditionalUnitIds = {{"dev-rewarded-0002", MXAdType::Rewarded, "Android"}};
    StartMediation();
    // The two units load separately. IsRewardedReady does not speak for the extra unit, so the SDK
    // is asked about that one directly.
    ASSERT_TRUE(RunUntil([this] {
        return MXMediation::IsRewardedReady() && Sdk().IsRewardedAdReady("dev-rewarded-0002");
    }, 5.0));
    int displayed = 0, impressions = 0;
    std::vector<bool> calls;
    TestSupport::KeepForTest(MXMediation::Callbacks().OnRewardedDisplayed.Add([&](MXAdInfo) { ++displayed; }));
    TestSupport::KeepForTest(MXMediation::Callbacks().OnRewardedAdImpression.Add([&](std::string, MXAdInfo) { ++impressions; }));
    MXMediation::ShowRewardedWithId([&](bool rewarded) { calls.push_back(rewarded); }, "dev-rewarded-0002", "Shop");
    RunFor(6.0);
    // The default unit's object receives the same SDK events; a count of 2 here would mean that it
    // had reported them as its own.
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(log.Count("[MX ApplovinMax] Reward Received"), 1u);
    // Unlike the interstitial object, which logs a warning for a foreign unit id, the rewarded one
    // must leave no such line.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.message.find("Not the same ids"), std::string::npos);
}
