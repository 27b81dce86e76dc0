/*
 * Drives one rewarded ad unit through its life and passes each SDK report on to analytics and to
 * the owner's callbacks. InitializeCallbacks subscribes the private handlers, Load requests an
 * advertisement, and Show stores the game's callback before asking the SDK to display. A failed
 * load schedules another Load with a growing wait, while a closed or undisplayable advertisement
 * is followed by a new Load at once. The game's callback is reached through CallBack, from
 * RewardReceived with true and from DisplayFailed with false.
 */
#include "publisher/mediation/MXMediationMaxRewardedAd.h"

#include "engine/core/Log.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/mediation/MXMax.h"
#include "publisher/mediation/MXRetryDelay.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

#include <exception>

namespace Moxitune {

using Analytics::AdAction;
using Analytics::AdType;

void MXMediationMaxRewardedAd::InitializeCallbacks() {
    // These events are shared by the rewarded ad units, so each handler starts by filtering on the
    // unit id. The lambdas capture this and must not be called after the object is gone. A second
    // call here would add a second set of handlers and each report would count twice.
    auto& events = Sdk().Rewarded;
    m_subscriptions.push_back(events.OnAdLoadedEvent.Add([this](std::string id, MXAdInfo info) { Loaded(id, info); }));
    m_subscriptions.push_back(events.OnAdLoadFailedEvent.Add([this](std::string id, std::string error) { LoadFailed(id, error); }));
    m_subscriptions.push_back(events.OnAdDisplayedEvent.Add([this](std::string id, MXAdInfo info) { Displayed(id, info); }));
    m_subscriptions.push_back(events.OnAdClickedEvent.Add([this](std::string id, MXAdInfo info) { Clicked(id, info); }));
    m_subscriptions.push_back(events.OnAdReceivedRewardEvent.Add([this](std::string id, MXAdInfo info) { RewardReceived(id, info); }));
    m_subscriptions.push_back(events.OnAdRevenuePaidEvent.Add([this](std::string id, MXAdInfo info) { RevenuePaid(id, info); }));
    m_subscriptions.push_back(events.OnAdHiddenEvent.Add([this](std::string id, MXAdInfo info) { Hidden(id, info); }));
    m_subscriptions.push_back(events.OnAdDisplayFailedEvent.Add([this](std::string id, MXAdInfo info) { DisplayFailed(id, info); }));
}

void MXMediationMaxRewardedAd::Load() {
    StartLoadClock();
    try {
        Sdk().LoadRewardedAd(m_adId);
    } catch (const std::exception&) {
        m_owner.LogError("Failed Load Rewarded : Please Check Ad Unit");
    }
}

bool MXMediationMaxRewardedAd::IsReady() const { return Sdk().IsRewardedAdReady(m_adId); }

void MXMediationMaxRewardedAd::Show(MXRewardedCallback rewardedCallBack, const std::string& rewardedPlacementName) {
    m_owner.Log("Show Rewarded Ad");
    // Stored before the SDK is asked to show, because the reward or failure report arrives later
    // and finds the callback only through this member. A new call replaces the previous callback.
    m_rewardedCallback = std::move(rewardedCallBack);
    if (!IsReady()) {
        // The placement is joined on without a separator: "Shop" gives
        // "RewardedNoAdShop:NoAdReady".
        MXAnalytics::NewDesignEvent("RewardedNoAd" + rewardedPlacementName + ":NoAdReady", 0.0f);
        return;
    }
    try {
        Sdk().ShowRewardedAd(m_adId, rewardedPlacementName, "");
        // The simulated SDK only queues the display, so this counts a request that did not throw;
        // Displayed or DisplayFailed follows through the events.
        MXAnalytics::NewDesignEvent("Rewarded" + rewardedPlacementName + ":succeeded", 0.0f);
    } catch (const std::exception& error) {
        MXAnalytics::NewDesignEvent("RewardedError" + rewardedPlacementName + ":UserQuitBeforeEndingAd", 0.0f);
        m_owner.LogError(error.what());
    }
}

// The game's callback runs inside an SDK report; whatever it throws stays here.
void MXMediationMaxRewardedAd::CallBack(bool rewarded) {
    // An empty callback is allowed, and calling an empty std::function would throw
    // std::bad_function_call.
    if (!m_rewardedCallback)
        return;
    try {
        m_rewardedCallback(rewarded);
    } catch (const std::exception& error) {
        m_owner.LogError(std::string("Rewarded callback failed: ") + error.what());
    }
}

void MXMediationMaxRewardedAd::Loaded(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // A successful load ends the series of failures, so the next failure waits 2 seconds again.
    m_rewardedRetryAttempt = 0;
    StopLoadClock();
    m_owner.Log("Rewarded Ad Loaded");
    SendAdEvent(AdAction::Loaded, AdType::RewardedVideo, info);
    m_owner.Raise(&MXMediationCallbacks::OnRewardedLoaded, info);
    SendLoadingTime("Rewarded", info);
}

void MXMediationMaxRewardedAd::LoadFailed(const std::string& adUnitId, std::string) {
    if (!IsMine(adUnitId))
        return;
    // The count goes up before the wait is computed: the first failure turns 0 into 1 and waits 2
    // seconds, the third waits 8. In the other order the first wait would be 2^0, 1 second.
    m_rewardedRetryAttempt = MXRetryDelay::NextAttempt(m_rewardedRetryAttempt);
    m_owner.After(MXRetryDelay::Seconds(m_rewardedRetryAttempt), [this] { Load(); });
    m_owner.LogWarning("Rewarded failed to Load");
    // A load failure carries no MXAdInfo, so fixed strings are sent in place of its details.
    MXAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "Max", "default");
    m_owner.Raise(&MXMediationCallbacks::OnRewardedFailedToLoad);
}

void MXMediationMaxRewardedAd::Displayed(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.Log("Rewarded Ad Displayed");
    SendAdEvent(AdAction::Show, AdType::RewardedVideo, info);
    m_owner.Raise(&MXMediationCallbacks::OnRewardedDisplayed, info);
}

void MXMediationMaxRewardedAd::Clicked(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.Log("Rewarded Ad Clicked");
    SendAdEvent(AdAction::Clicked, AdType::RewardedVideo, info);
    m_owner.Raise(&MXMediationCallbacks::OnRewardedClicked, info);
}

void MXMediationMaxRewardedAd::RewardReceived(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.Log("Reward Received");
    SendAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, info);
    m_owner.Raise(&MXMediationCallbacks::OnRewardReceived, info);
    // Runs after analytics and the owner's listeners. The simulated SDK reports the reward before
    // the close, so the game hears true before Hidden starts the next load.
    CallBack(true);
}

void MXMediationMaxRewardedAd::RevenuePaid(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.Log("Rewarded Impression validated");
    SendAdEvent(AdAction::Impression, AdType::RewardedVideo, info);
    m_owner.Raise(&MXMediationCallbacks::OnRewardedAdImpression, adUnitId, info);
}

void MXMediationMaxRewardedAd::Hidden(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // The simulated SDK sets the unit back to idle before it reports the close; otherwise this
    // load would be ignored.
    Load();
    m_owner.Log("Rewarded Ad Closed");
    SendAdEvent(AdAction::Dismissed, AdType::RewardedVideo, info);
    m_owner.Raise(&MXMediationCallbacks::OnRewardedDismissed, info);
}

void MXMediationMaxRewardedAd::DisplayFailed(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // A display failure reloads without the growing wait and leaves the retry count alone; only
    // failed loads raise it.
    Load();
    m_owner.Log("Rewarded Ad failed to Display");
    SendAdEvent(AdAction::FailedShow, AdType::RewardedVideo, info);
    m_owner.Raise(&MXMediationCallbacks::OnRewardedFailedToDisplay, info);
    CallBack(false);
}

} // namespace Moxitune
