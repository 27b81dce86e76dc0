/*
 * Loads, shows and reports one interstitial ad unit. A ready ad is shown on request, and the SDK's
 * events then lead to Hidden or DisplayFailed, both of which ask for the next ad. A failed load is
 * tried again after a delay taken from the attempt number. The handlers send analytics events and
 * raise the matching reports through the owner.
 */
#include "publisher/mediation/MXMediationMaxInterstitialAd.h"

#include "publisher/analytics/MXAnalytics.h"
#include "publisher/mediation/MXMax.h"
#include "publisher/mediation/MXRetryDelay.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

#include <exception>

namespace Moxitune {

using Analytics::AdAction;
using Analytics::AdType;

void MXMediationMaxInterstitialAd::InitializeCallbacks() {
    // These events are shared by the whole format, so the handlers drop those whose id is not this
    // unit's.
    auto& events = Sdk().Interstitial;
    m_subscriptions.push_back(events.OnAdLoadedEvent.Add([this](std::string id, MXAdInfo info) { Loaded(id, info); }));
    m_subscriptions.push_back(events.OnAdLoadFailedEvent.Add([this](std::string id, std::string error) { LoadFailed(id, error); }));
    m_subscriptions.push_back(events.OnAdDisplayedEvent.Add([this](std::string id, MXAdInfo info) { Displayed(id, info); }));
    m_subscriptions.push_back(events.OnAdClickedEvent.Add([this](std::string id, MXAdInfo info) { Clicked(id, info); }));
    m_subscriptions.push_back(events.OnAdRevenuePaidEvent.Add([this](std::string id, MXAdInfo info) { RevenuePaid(id, info); }));
    m_subscriptions.push_back(events.OnAdHiddenEvent.Add([this](std::string id, MXAdInfo info) { Hidden(id, info); }));
    m_subscriptions.push_back(events.OnAdDisplayFailedEvent.Add([this](std::string id, MXAdInfo info) { DisplayFailed(id, info); }));
}

void MXMediationMaxInterstitialAd::Load() {
    // The attempt is timed and counted even if the SDK call throws. A throw is only logged;
    // retries are planned in LoadFailed.
    StartLoadClock();
    try {
        Sdk().LoadInterstitial(m_adId);
    } catch (const std::exception&) {
        m_owner.Log("Failed Load Interstitials : Please Check Ad Unit");
    }
}

bool MXMediationMaxInterstitialAd::IsReady() const { return Sdk().IsInterstitialReady(m_adId); }

void MXMediationMaxInterstitialAd::Show(const std::string& interstitialPlacementName) {
    m_owner.Log("Show Interstitial Ad");
    // Without a ready ad the request is dropped: no load is started and no event is raised. A
    // caller that needs to know must ask IsReady first.
    if (!IsReady())
        return;
    try {
        Sdk().ShowInterstitial(m_adId, interstitialPlacementName, "");
    } catch (const std::exception& error) {
        // Sent for any standard exception from the show call; the actual message goes to the log.
        MXAnalytics::NewDesignEvent("Error:UserQuitBeforeEndingAd", 0.0f);
        m_owner.LogError(error.what());
    }
}

void MXMediationMaxInterstitialAd::Loaded(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // Ends a run of failures, so the next failure starts counting from 0 again.
    m_interstitialRetryAttempt = 0;
    StopLoadClock();
    m_owner.Log("Interstitial Ad Loaded");
    SendAdEvent(AdAction::Loaded, AdType::Interstitial, info);
    m_owner.Raise(&MXMediationCallbacks::OnInterstitialAdLoaded, info);
    SendLoadingTime("Interstitial", info);
}

void MXMediationMaxInterstitialAd::LoadFailed(const std::string& adUnitId, std::string) {
    if (!IsMine(adUnitId))
        return;
    m_interstitialRetryAttempt = MXRetryDelay::NextAttempt(m_interstitialRetryAttempt);
    // The attempt number was moved on just above, so the delay already reflects this failure. Load
    // does not touch the number, which lets it carry on from one retry to the next.
    m_owner.After(MXRetryDelay::Seconds(m_interstitialRetryAttempt), [this] { Load(); });
    m_owner.LogWarning("Interstitial failed to Load");
    // There is no MXAdInfo for a failed load, so network and placement are fixed texts.
    MXAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, "Max", "default");
    m_owner.Raise(&MXMediationCallbacks::OnInterstitialAdFailedToLoad);
}

void MXMediationMaxInterstitialAd::Displayed(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // The app-open cool-down reads this time, so showing an interstitial also holds back app-open
    // ads.
    m_owner.ResetTimeSinceLastInterstitial();
    m_owner.Log("Interstitial Ad Displayed");
    SendAdEvent(AdAction::Show, AdType::Interstitial, info);
    m_owner.Raise(&MXMediationCallbacks::OnInterstitialAdDisplayed, info);
}

void MXMediationMaxInterstitialAd::Clicked(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.Log("Interstitial Ad Clicked");
    SendAdEvent(AdAction::Clicked, AdType::Interstitial, info);
    m_owner.Raise(&MXMediationCallbacks::OnInterstitialAdClicked, info);
}

void MXMediationMaxInterstitialAd::RevenuePaid(const std::string& adUnitId, MXAdInfo info) {
    // Unlike the other handlers here, this one logs a foreign id before dropping the event, with
    // the received id first and this unit's id second.
    if (!IsMine(adUnitId)) {
        m_owner.LogWarning("Not the same ids : " + adUnitId + " - " + m_adId);
        return;
    }
    m_owner.Log("Interstitial Impression validated");
    SendAdEvent(AdAction::Impression, AdType::Interstitial, info);
    m_owner.Raise(&MXMediationCallbacks::OnInterstitialAdImpression, adUnitId, info);
}

void MXMediationMaxInterstitialAd::Hidden(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // The next ad is requested before the dismissal is reported. This also restarts the load clock
    // and raises the load iteration.
    Load();
    MXAnalytics::NewDesignEvent("Interstitial:Dismissed", 0.0f);
    m_owner.Log("Interstitial Ad Dismissed");
    SendAdEvent(AdAction::Dismissed, AdType::Interstitial, info);
    m_owner.Raise(&MXMediationCallbacks::OnInterstitialAdDismissed, info);
}

void MXMediationMaxInterstitialAd::DisplayFailed(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.LogWarning("Interstitial failed to Display");
    SendAdEvent(AdAction::FailedShow, AdType::Interstitial, info);
    m_owner.Raise(&MXMediationCallbacks::OnInterstitialAdFailedToDisplay, info);
    // No Hidden handling is relied on after a failed display, so the next ad is requested here.
    // Listeners are told first, the reverse of the order in Hidden.
    Load();
}

} // namespace Moxitune
