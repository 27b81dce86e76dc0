/*
 * Loads, times, shows and reports one app-open ad unit. Load asks the SDK, whose answer comes back
 * through events to the private handlers; a success is raised to listeners through the owner, and
 * a failure also plans another Load after a delay. ShowAdIfReady either starts a load or puts the
 * ready ad to the manager's conditions, three of which are registered here. The first successful
 * load triggers one show attempt by itself. After an ad is hidden, the next one is requested at
 * once.
 */
#include "publisher/mediation/MXMediationMaxAppOpenAd.h"

#include "engine/platform/PlayerPrefs.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MoxituneSDK.h"
#include "publisher/mediation/MXMax.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXRetryDelay.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

#include <fmt/format.h>

#include <exception>

namespace Moxitune {

using Analytics::AdAction;
using Analytics::AdType;

MXMediationMaxAppOpenAd::~MXMediationMaxAppOpenAd() = default;

void MXMediationMaxAppOpenAd::InitializeCallbacks() {
    // The defaults go in before ReadSettings asks for the values. A default frequency of 0 keeps
    // app-open ads off until the remote configuration supplies another value.
    MXRemoteConfig::AddDefaultValue(RC_APPOPEN_FREQ, 0);
    MXRemoteConfig::AddDefaultValue(RC_APPOPEN_CD, 10);
    MXMediation::AddAppOpenCondition([this] { return FrequencyCondition(); });
    MXMediation::AddAppOpenCondition([this] { return FirstDayCondition(); });
    MXMediation::AddAppOpenCondition([this] { return CoolDownCondition(); });
    ReadSettings();
    // ReadSettings has just run with what was available. This repeats it when the remote
    // configuration reports in, whatever the reported flag says, since the handler ignores it.
    MXRemoteConfig::Callbacks().OnInitialized.Add(this, &MXMediationMaxAppOpenAd::ReadSettingsOnInitialized);

    // The SDK's events belong to the format, not to one ad unit, so each handler first compares
    // the id with its own.
    auto& events = Sdk().AppOpen;
    m_subscriptions.push_back(events.OnAdLoadedEvent.Add([this](std::string id, MXAdInfo info) { Loaded(id, info); }));
    m_subscriptions.push_back(events.OnAdLoadFailedEvent.Add([this](std::string id, std::string error) { LoadFailed(id, error); }));
    m_subscriptions.push_back(events.OnAdDisplayedEvent.Add([this](std::string id, MXAdInfo info) { Displayed(id, info); }));
    m_subscriptions.push_back(events.OnAdHiddenEvent.Add([this](std::string id, MXAdInfo info) { Hidden(id, info); }));
    m_subscriptions.push_back(events.OnAdClickedEvent.Add([this](std::string id, MXAdInfo info) { Clicked(id, info); }));
    m_subscriptions.push_back(events.OnAdRevenuePaidEvent.Add([this](std::string id, MXAdInfo info) { RevenuePaid(id, info); }));
    m_subscriptions.push_back(events.OnAdDisplayFailedEvent.Add([this](std::string id, MXAdInfo info) { DisplayFailed(id, info); }));
    // An app-open advertisement may greet the player at start-up, once.
    MXMediation::Callbacks().OnAppOpenAdLoaded.Add(this, &MXMediationMaxAppOpenAd::ShowOnFirstLoad);
}

void MXMediationMaxAppOpenAd::ReadSettings() {
    AppOpenFrequency = MXRemoteConfig::GetIntValue(RC_APPOPEN_FREQ);
    AppOpenCoolDown = MXRemoteConfig::GetIntValue(RC_APPOPEN_CD);
    Engine::PlayerPrefs::SetInt(PP_APPOPEN_FREQ, AppOpenFrequency);
    Engine::PlayerPrefs::SetInt(PP_APPOPEN_CD, AppOpenCoolDown);
    // One short of the target, so the first evaluation after a read already passes. With a
    // frequency of 3 the count starts at 2.
    lastAdIteration = AppOpenFrequency - 1;
}

void MXMediationMaxAppOpenAd::ReadSettingsOnInitialized(bool) { ReadSettings(); }

void MXMediationMaxAppOpenAd::ShowOnFirstLoad(MXAdInfo) {
    if (!m_waitingForFirstLoad)
        return;
    // The flag is cleared and the listener removed before the show attempt, so a load reported
    // during it cannot start a second one.
    m_waitingForFirstLoad = false;
    MXMediation::Callbacks().OnAppOpenAdLoaded.Remove(this, &MXMediationMaxAppOpenAd::ShowOnFirstLoad);
    ShowAdIfReady();
}

void MXMediationMaxAppOpenAd::Load() {
    StartLoadClock();
    try {
        Sdk().LoadAppOpenAd(m_adId);
    } catch (const std::exception& error) {
        // The exception ends here as a log entry and plans no retry; that is done in LoadFailed.
        m_owner.LogError(error.what());
    }
}

bool MXMediationMaxAppOpenAd::IsReady() const { return Sdk().IsAppOpenAdReady(m_adId); }

void MXMediationMaxAppOpenAd::ShowAdIfReady() {
    m_owner.Log("Show AppOpen Requested");
    // With no ad ready the request ends in a load. The conditions are not evaluated, so the
    // frequency count stays where it is, and the ad this load brings waits for another call.
    if (!IsReady()) {
        Load();
        return;
    }
    MXMediationManager* manager = MXMediationManager::Instance();
    if (manager && manager->MatchAppOpenCondition()) {
        m_owner.Log("Show AppOpen Ad");
        try {
            Sdk().ShowAppOpenAd(m_adId, "", "");
        } catch (const std::exception& error) {
            m_owner.LogError(error.what());
        }
    }
}

// Counts evaluations and passes when the count reaches AppOpenFrequency. With 3, right after
// ReadSettings, the results run true, false, false, true. A frequency of 1 passes each time and 0
// never does. The count moves even when another condition blocks the ad.
bool MXMediationMaxAppOpenAd::FrequencyCondition() {
    if (AppOpenFrequency == 0)
        return false;
    const int next = lastAdIteration + 1;
    if (next == AppOpenFrequency) {
        lastAdIteration = 0;
        return true;
    }
    lastAdIteration = next;
    return false;
}

bool MXMediationMaxAppOpenAd::FirstDayCondition() const { return !MoxituneSDK::IsFirstConnection(); }

// Both app-open and interstitial displays reset this time, so either kind starts the wait. With a
// cool-down of 10, 9.5 seconds fails and 10 passes; a negative time passes whatever the cool-down.
bool MXMediationMaxAppOpenAd::CoolDownCondition() const {
    const float since = m_owner.TimeSinceLastInterstitial();
    return since < 0.0f || since >= static_cast<float>(AppOpenCoolDown);
}

void MXMediationMaxAppOpenAd::Loaded(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    appOpenRetryAttempt = 0;
    // ShowAdIfReady may have called Load while a retry was still waiting. Now that an ad has
    // arrived, that retry is stopped so it does not request another.
    if (m_pendingRetry) {
        m_owner.StopRoutine(m_pendingRetry);
        m_pendingRetry = {};
    }
    StopLoadClock();
    m_owner.Log("AppOpen Ad Loaded");
    SendAdEvent(AdAction::Loaded, AdType::AppOpen, info);
    m_owner.Raise(&MXMediationCallbacks::OnAppOpenAdLoaded, info);
    SendLoadingTime("AppOpen", info);
}

void MXMediationMaxAppOpenAd::LoadFailed(const std::string& adUnitId, std::string) {
    if (!IsMine(adUnitId))
        return;
    // The attempt number moves on before the delay is worked out, so the delay already reflects
    // this failure. Loaded sets it back to 0.
    appOpenRetryAttempt = MXRetryDelay::NextAttempt(appOpenRetryAttempt);
    const double delay = MXRetryDelay::Seconds(appOpenRetryAttempt);
    m_owner.Log(fmt::format("Retry delay :{}", delay));
    m_pendingRetry = m_owner.After(delay, [this] {
        // The handle is emptied before Load, so Loaded does not try to stop a routine that is
        // already running.
        m_pendingRetry = {};
        Load();
    });
    m_owner.LogWarning("AppOpen failed to Load");
    // A failed load brings no MXAdInfo, so network and placement are fixed texts.
    MXAnalytics::NewAdEvent(AdAction::FailedShow, AdType::AppOpen, "Max", "default");
    m_owner.Raise(&MXMediationCallbacks::OnAppOpenAdFailedToLoad);
}

void MXMediationMaxAppOpenAd::Displayed(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.ResetTimeSinceLastInterstitial();
    m_owner.Log("AppOpen Ad Displayed");
    SendAdEvent(AdAction::Show, AdType::AppOpen, info);
    m_owner.Raise(&MXMediationCallbacks::OnAppOpenAdDisplayed, info);
}

void MXMediationMaxAppOpenAd::Hidden(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    // Requested before the dismissal is reported, so listeners run with the next load already
    // asked for.
    Load();
    m_owner.Log("AppOpen Ad Dismissed");
    SendAdEvent(AdAction::Dismissed, AdType::AppOpen, info);
    m_owner.Raise(&MXMediationCallbacks::OnAppOpenAdDismissed, info);
}

void MXMediationMaxAppOpenAd::Clicked(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.Log("AppOpen Ad Clicked");
    SendAdEvent(AdAction::Clicked, AdType::AppOpen, info);
    m_owner.Raise(&MXMediationCallbacks::OnAppOpenAdClicked, info);
}

void MXMediationMaxAppOpenAd::RevenuePaid(const std::string& adUnitId, MXAdInfo info) {
    // Both the id of the event and the id inside the info must match this unit before an
    // impression is counted.
    if (info.AdUnitIdentifier != m_adId || !IsMine(adUnitId))
        return;
    m_owner.Log("AppOpen Impression validated");
    SendAdEvent(AdAction::Impression, AdType::AppOpen, info);
    m_owner.Raise(&MXMediationCallbacks::OnAppOpenAdImpression, adUnitId, info);
}

// Reports the failure without requesting a load; the next ShowAdIfReady does that if the SDK has
// no ad ready.
void MXMediationMaxAppOpenAd::DisplayFailed(const std::string& adUnitId, MXAdInfo info) {
    if (!IsMine(adUnitId))
        return;
    m_owner.LogWarning("AppOpen failed to Display");
    SendAdEvent(AdAction::FailedShow, AdType::AppOpen, info);
    m_owner.Raise(&MXMediationCallbacks::OnAppOpenAdFailedToDisplay, info);
}

} // namespace Moxitune
