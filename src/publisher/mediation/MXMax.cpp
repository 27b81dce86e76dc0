/*
 * Connects the mediation manager's show and hide requests to ad objects that run on the simulated
 * ad SDK. InitializeCallbacks subscribes to the requests; InitializeModule copies the settings
 * into the SDK, builds the ad objects and starts it. The SDK's event then leads through
 * SdkInitialized to the completion of this module, and LoadAds waits on OnInitialized to begin
 * loading. A show request that arrives before the ad objects exist does nothing, because the
 * default pointers are still null.
 */
#include "publisher/mediation/MXMax.h"

#include "engine/core/Time.h"
#include "publisher/consent/MXUserConsent.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXDevice.h"
#include "publisher/core/MXText.h"
#include "publisher/mediation/MXMediationMaxAppOpenAd.h"
#include "publisher/mediation/MXMediationMaxBannerAd.h"
#include "publisher/mediation/MXMediationMaxInterstitialAd.h"
#include "publisher/mediation/MXMediationMaxRewardedAd.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

#include <exception>

namespace Moxitune {

// Constructor and destructor are defined here, where the ad classes are complete: the header only
// declares them, and destroying the owned ads needs the full type.
MXMax::MXMax() = default;

MXMax::~MXMax() = default;

std::string MXMax::LogColor() const { return MXDebugSettings::settings().mediationColor; }

bool MXMax::IsSdkInitialized() const { return Engine::World::HasCurrent() && MXSimulatedMaxSdk::Current().IsInitialized(); }

void MXMax::InitializeCallbacks() {
    MXModuleChildBase::InitializeCallbacks();
    MXMediationManager* manager = MXMediationManager::Instance();
    if (!manager || m_listening)
        return; // a forced re-initialisation must not listen twice
    m_listening = true;
    auto& requests = manager->Callbacks();
    m_subscriptions.push_back(requests.ShowBanner.Add([this] {
        if (m_defaultBanner)
            m_defaultBanner->Show();
    }));
    // A unit that is unknown or not ready falls back to the default banner. Specific interstitials
    // and rewarded ads follow the same rule below.
    m_subscriptions.push_back(requests.ShowSpecificBanner.Add([this](std::string unitId) {
        if (auto* banner = FindReady<MXMediationMaxBannerAd>(unitId))
            banner->Show();
        else if (m_defaultBanner)
            m_defaultBanner->Show();
    }));
    // Goes through all banners, not just the default one, since ShowSpecificBanner may have shown
    // another.
    m_subscriptions.push_back(requests.HideBanner.Add([this] {
        for (auto& ad : m_fgMediationAds)
            if (auto* banner = dynamic_cast<MXMediationMaxBannerAd*>(ad.get()))
                banner->Hide();
    }));
    m_subscriptions.push_back(requests.ShowInterstitial.Add([this](std::string placement) {
        if (m_defaultInterstitial)
            m_defaultInterstitial->Show(placement);
    }));
    m_subscriptions.push_back(requests.ShowSpecificInterstitial.Add([this](std::string unitId, std::string placement) {
        if (auto* interstitial = FindReady<MXMediationMaxInterstitialAd>(unitId))
            interstitial->Show(placement);
        else if (m_defaultInterstitial)
            m_defaultInterstitial->Show(placement);
    }));
    m_subscriptions.push_back(requests.ShowRewarded.Add([this](MXRewardedCallback callback, std::string placement) {
        if (m_defaultRewarded)
            m_defaultRewarded->Show(std::move(callback), placement);
    }));
    m_subscriptions.push_back(requests.ShowSpecificRewarded.Add([this](MXRewardedCallback callback, std::string unitId, std::string placement) {
        if (auto* rewarded = FindReady<MXMediationMaxRewardedAd>(unitId))
            rewarded->Show(std::move(callback), placement);
        else if (m_defaultRewarded)
            m_defaultRewarded->Show(std::move(callback), placement);
    }));
    m_subscriptions.push_back(requests.ShowAppOpen.Add([this] {
        if (m_defaultAppOpen)
            m_defaultAppOpen->ShowAdIfReady();
    }));
}

template <class Ad>
Ad* MXMax::FindReady(const std::string& unitId) const {
    // The format must match as well as the id, so an interstitial's id does not bring up a banner.
    // The id is compared exactly as the caller gives it, whereas CreateAdObjects trims the ids it
    // hands to the ads.
    for (const auto& ad : m_fgMediationAds)
        if (auto* typed = dynamic_cast<Ad*>(ad.get()); typed && typed->AdUnitId() == unitId && typed->IsReady())
            return typed;
    return nullptr;
}

void MXMax::InitializeModule() {
    // A second pass would create every ad object and add every listener again.
    if (m_started)
        return;
    m_started = true;
    const auto& settings = Settings();
    auto& sdk = MXSimulatedMaxSdk::Current();
    auto& behaviour = sdk.behaviour();
    behaviour.networkName = settings.networkName;
    behaviour.initLatencySeconds = settings.initLatencySeconds;
    behaviour.fillRate = settings.fillRate;
    behaviour.loadLatencySeconds = settings.loadLatencySeconds;
    behaviour.displayFailureRate = settings.displayFailureRate;
    behaviour.revenuePerImpression = settings.revenuePerImpression;
    behaviour.adDurationSeconds = settings.adDurationSeconds;

    // The ad objects and listeners are set up before InitializeSdk is called, so they are in place
    // whenever the SDK reports, and LoadAds finds a filled list.
    CreateAdObjects();
    m_subscriptions.push_back(sdk.OnSdkInitializedEvent.Add([this] { SdkInitialized(); }));
    BaseCallbacks().OnInitialized.Add(this, &MXMax::LoadAds);
    // Consent reaches the SDK before it starts; the listener added next passes on later changes.
    ApplyConsent();
    m_consentListener = MXUserConsent::OnConsentUpdated().Add([this] { ApplyConsent(); });
    try {
        sdk.SetSdkKey(MXTrim(settings.maxSdkKey));
        sdk.InitializeSdk();
    } catch (const std::exception& error) {
        LogError(std::string("The ad SDK did not start: ") + error.what());
    }
    Log("Configuration : " + std::to_string(m_fgMediationAds.size()) + " ad units, network " + settings.networkName);
}

void MXMax::CreateAdObjects() {
    const auto& settings = Settings();
    auto add = [this](std::unique_ptr<MXMediationAdAbstract> ad, const std::string& unitId) {
        // The unit id is set first, so the ad already has it when its callbacks are set up.
        ad->Initialize(MXTrim(unitId));
        ad->InitializeCallbacks();
        // Taken before the move, which leaves ad empty. The pointer stays valid as the vector
        // grows, because only the owning unique_ptr is relocated, not the ad itself.
        auto* raw = ad.get();
        m_fgMediationAds.push_back(std::move(ad));
        return raw;
    };
    // A default exists only when its id holds more than blanks; otherwise the pointer stays null,
    // which is why the request handlers test it. The downcast is correct because add returns the
    // very object made in its argument.
    if (!MXTrim(settings.DefaultInterstitialId()).empty())
        m_defaultInterstitial = static_cast<MXMediationMaxInterstitialAd*>(
            add(std::make_unique<MXMediationMaxInterstitialAd>(*this), settings.DefaultInterstitialId()));
    if (!MXTrim(settings.DefaultRewardedId()).empty())
        m_defaultRewarded = static_cast<MXMediationMaxRewardedAd*>(
            add(std::make_unique<MXMediationMaxRewardedAd>(*this), settings.DefaultRewardedId()));
    if (!MXTrim(settings.DefaultBannerId()).empty())
        m_defaultBanner = static_cast<MXMediationMaxBannerAd*>(
            add(std::make_unique<MXMediationMaxBannerAd>(*this), settings.DefaultBannerId()));
    if (!MXTrim(settings.DefaultAppOpenId()).empty())
        m_defaultAppOpen = static_cast<MXMediationMaxAppOpenAd*>(
            add(std::make_unique<MXMediationMaxAppOpenAd>(*this), settings.DefaultAppOpenId()));
    for (const MXAdUnit& unit : settings.AdditionalUnitIds) {
        // The platform is compared exactly with "Android": an entry for "iOS" creates nothing, and
        // neither does one spelled "android".
        if (unit.platform != MXApplovinMaxSettings::RUNNING_PLATFORM || MXTrim(unit.unitId).empty())
            continue;
        switch (unit.adType) {
        case MXAdType::Interstitial: add(std::make_unique<MXMediationMaxInterstitialAd>(*this), unit.unitId); break;
        case MXAdType::Rewarded: add(std::make_unique<MXMediationMaxRewardedAd>(*this), unit.unitId); break;
        case MXAdType::Banner: add(std::make_unique<MXMediationMaxBannerAd>(*this), unit.unitId); break;
        }
    }
}

void MXMax::ApplyConsent() {
    Log("Consent updated !");
    auto& sdk = MXSimulatedMaxSdk::Current();
    // One answer drives both flags in opposite directions: without full consent the user consent
    // flag is false and the do-not-sell flag is true.
    const bool fullConsent = MXUserConsent::HasFullConsent();
    sdk.SetHasUserConsent(fullConsent);
    sdk.SetIsAgeRestrictedUser(false);
    sdk.SetDoNotSell(!fullConsent);
    // The device identifier is handed to the SDK only under full consent.
    if (fullConsent)
        sdk.SetUserId(MXDevice::UniqueIdentifier());
}

void MXMax::SdkInitialized() {
    const bool initialized = MXSimulatedMaxSdk::Current().IsInitialized();
    // The manager is told the SDK's state before this module completes, so whatever runs on
    // completion can already read it there.
    if (MXMediationManager* manager = MXMediationManager::Instance())
        manager->SetSdkInitialized(initialized);
    InitializationComplete(initialized);
}

void MXMax::LoadAds(bool initialized) {
    // After a failed initialization no ad is asked to load.
    if (!initialized)
        return;
    Log("Initialize Ads");
    for (auto& ad : m_fgMediationAds)
        ad->Load();
}

void MXMax::ClearInitialization() {
    m_consentListener.End();
}

Engine::RoutineHandle MXMax::After(double seconds, std::function<void()> action) {
    return StartRoutine(Delay(seconds, std::move(action)));
}

// Both parameters are taken by value because the coroutine keeps them in its frame; a reference
// could dangle by the time the wait ends.
Engine::Routine MXMax::Delay(double seconds, std::function<void()> action) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    action();
}

void MXMax::Update() {
    // A negative value means that nothing was displayed yet, so the clock stands still until
    // ResetTimeSinceLastInterstitial puts it at 0.
    if (m_timeSinceLastInterstitial >= 0.0f)
        m_timeSinceLastInterstitial += Engine::Time::deltaTime();
}

void MXMax::OnApplicationPause(bool paused) {
    // The app-open ad belongs to the return from a pause, so the call with paused set to true is
    // ignored.
    if (!paused && m_defaultAppOpen)
        m_defaultAppOpen->ShowAdIfReady();
}

} // namespace Moxitune
