/*
 * Creates, shows and hides one banner unit and reports what the SDK says about it. Load creates
 * the banner; Loaded then marks it as loaded and stores its info in the owner, where Show and Hide
 * pick it up for their analytics events. Show may come before the load has finished: the request
 * is passed to the SDK and remembered, but no display is reported.
 */
#include "publisher/mediation/MXMediationMaxBannerAd.h"

#include "publisher/analytics/MXAnalytics.h"
#include "publisher/mediation/MXMax.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

#include <exception>

namespace Moxitune {

using Analytics::AdAction;
using Analytics::AdType;

void MXMediationMaxBannerAd::InitializeCallbacks() {
    auto& events = Sdk().Banner;
    m_subscriptions.push_back(events.OnAdLoadedEvent.Add([this](std::string id, MXAdInfo info) { Loaded(id, info); }));
    m_subscriptions.push_back(events.OnAdLoadFailedEvent.Add([this](std::string id, std::string error) { LoadFailed(id, error); }));
    m_subscriptions.push_back(events.OnAdClickedEvent.Add([this](std::string id, MXAdInfo info) { Clicked(id, info); }));
    m_subscriptions.push_back(events.OnAdRevenuePaidEvent.Add([this](std::string id, MXAdInfo info) { RevenuePaid(id, info); }));
}

void MXMediationMaxBannerAd::Load() {
    StartLoadClock();
    try {
        // The colour is applied to the banner with this id, so the creation comes first. If it
        // throws, the colour call is skipped too.
        Sdk().CreateBanner(m_adId, "BottomCenter");
        Sdk().SetBannerBackgroundColor(m_adId, 0.0f, 0.0f, 0.0f, 1.0f);
    } catch (const std::exception&) {
        m_owner.Log("Failed Create Banner : Please Check Ad Unit");
    }
}

// Gives a default MXAdInfo when the owner holds none, so callers need not check the optional.
MXAdInfo MXMediationMaxBannerAd::LoadedInfo() const { return m_owner.loadedBannerAd.value_or(MXAdInfo{}); }

void MXMediationMaxBannerAd::Show() {
    // Once a request has been made, further calls do nothing until Hide clears both flags.
    if (isBannerShowing || showBannerAsked)
        return;
    try {
        Sdk().ShowBanner(m_adId);
    } catch (const std::exception& error) {
        m_owner.LogError(error.what());
        return;
    }
    // Reached only if the SDK call did not throw. A failed request leaves the flags unchanged, so
    // Show can be called again.
    showBannerAsked = true;
    isBannerShowing = isBannerLoaded;
    m_owner.currentBannerAd = this;
    if (isBannerLoaded) {
        m_owner.Log("Banner Ad Displayed");
        SendAdEvent(AdAction::Show, AdType::Banner, LoadedInfo());
    }
}

void MXMediationMaxBannerAd::Hide() {
    // Tested before the flags are cleared below. A banner not marked as showing sends no dismissal
    // event, but the SDK is still told to hide it.
    if (isBannerShowing) {
        m_owner.Log("Banner Ad Closed");
        SendAdEvent(AdAction::Dismissed, AdType::Banner, LoadedInfo());
    }
    try {
        Sdk().HideBanner(m_adId);
    } catch (const std::exception& error) {
        m_owner.LogError(error.what());
    }
    // Cleared even when the SDK call threw, so that a later Show is not turned away.
    showBannerAsked = false;
    isBannerShowing = false;
}

void MXMediationMaxBannerAd::Loaded(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // This flag and the owner's info are set before the report is raised, so a listener that calls
    // Show from it finds both in place.
    isBannerLoaded = true;
    StopLoadClock();
    m_owner.loadedBannerAd = info;
    m_owner.Log("Banner Ad Loaded");
    SendAdEvent(AdAction::Loaded, AdType::Banner, info);
    m_owner.Raise(&MXMediationCallbacks::OnBannerAdLoaded, info);
    SendLoadingTime("Banner", info);
}

// Leaves isBannerLoaded as it was, so IsReady still answers true if an earlier load succeeded.
void MXMediationMaxBannerAd::LoadFailed(const std::string& adUnitId, std::string error) {
    if (!IsMine(adUnitId))
        return;
    m_owner.LogWarning("Banner Ad Failed to Load");
    MXAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Banner, "Max", "default");
    m_owner.Raise(&MXMediationCallbacks::OnBannerAdFailedToLoad);
    m_owner.LogWarning(error);
}

void MXMediationMaxBannerAd::Clicked(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    SendAdEvent(AdAction::Clicked, AdType::Banner, info);
    m_owner.Raise(&MXMediationCallbacks::OnBannerAdClicked, info);
}

void MXMediationMaxBannerAd::RevenuePaid(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.Log("Banner Impression validated");
    SendAdEvent(AdAction::Impression, AdType::Banner, info);
    m_owner.Raise(&MXMediationCallbacks::OnBannerAdImpression, adUnitId, info);
}

} // namespace Moxitune
