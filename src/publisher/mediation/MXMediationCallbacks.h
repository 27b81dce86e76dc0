/*
 * Defines the events that link the game, the manager and the ad objects. A request travels from
 * the MXMediation facade through an event to the mediation module; results come back as report
 * events, some of which the manager uses to keep its ready flags. Load failures carry no data,
 * display failures carry the MXAdInfo of the ad, and impressions carry an ad unit id as well.
 */
#pragma once

#include "publisher/core/MXModuleCallbacks.h"
#include "publisher/mediation/MXAdInfo.h"

#include <functional>
#include <string>

namespace Moxitune {

using MXRewardedCallback = std::function<void(bool rewarded)>;

// Requests from the game to the mediation, and reports from the mediation about each ad format.
// The mediation module raises each report on its own set first, then on the manager's.
class MXMediationCallbacks : public MXModuleCallbacks {
public:
    // Requests
    Engine::Event<> InitializeAds;
    Engine::Event<> ShowBanner;
    Engine::Event<std::string> ShowSpecificBanner;
    Engine::Event<> HideBanner;
    Engine::Event<std::string> ShowInterstitial;
    // The unit id comes first, then the placement name. Both are strings, so the compiler will not
    // catch a swap.
    Engine::Event<std::string, std::string> ShowSpecificInterstitial;
    Engine::Event<MXRewardedCallback, std::string> ShowRewarded;
    // After the callback, the unit id again precedes the placement name.
    Engine::Event<MXRewardedCallback, std::string, std::string> ShowSpecificRewarded;
    Engine::Event<> ShowAppOpen;

    // Banner
    Engine::Event<MXAdInfo> OnBannerAdLoaded;
    Engine::Event<MXAdInfo> OnBannerAdDisplayed;
    Engine::Event<MXAdInfo> OnBannerAdClicked;
    // The string is the ad unit id the SDK reported, passed on by the ad object's RevenuePaid.
    Engine::Event<std::string, MXAdInfo> OnBannerAdImpression;
    // The SDK's failure notification brings an id and an error text; neither is passed on to
    // listeners.
    Engine::Event<> OnBannerAdFailedToLoad;
    // Interstitial
    Engine::Event<MXAdInfo> OnInterstitialAdLoaded;
    Engine::Event<MXAdInfo> OnInterstitialAdDisplayed;
    Engine::Event<MXAdInfo> OnInterstitialAdDismissed;
    Engine::Event<MXAdInfo> OnInterstitialAdClicked;
    Engine::Event<std::string, MXAdInfo> OnInterstitialAdImpression;
    Engine::Event<> OnInterstitialAdFailedToLoad;
    Engine::Event<MXAdInfo> OnInterstitialAdFailedToDisplay;
    // Rewarded
    Engine::Event<MXAdInfo> OnRewardedLoaded;
    Engine::Event<MXAdInfo> OnRewardedDisplayed;
    Engine::Event<MXAdInfo> OnRewardedDismissed;
    Engine::Event<MXAdInfo> OnRewardedClicked;
    Engine::Event<std::string, MXAdInfo> OnRewardedAdImpression;
    Engine::Event<MXAdInfo> OnRewardReceived;
    Engine::Event<> OnRewardedFailedToLoad;
    Engine::Event<MXAdInfo> OnRewardedFailedToDisplay;
    // App-open
    Engine::Event<MXAdInfo> OnAppOpenAdLoaded;
    Engine::Event<MXAdInfo> OnAppOpenAdDisplayed;
    Engine::Event<MXAdInfo> OnAppOpenAdDismissed;
    Engine::Event<MXAdInfo> OnAppOpenAdClicked;
    Engine::Event<std::string, MXAdInfo> OnAppOpenAdImpression;
    Engine::Event<> OnAppOpenAdFailedToLoad;
    Engine::Event<MXAdInfo> OnAppOpenAdFailedToDisplay;
    // Other surfaces
    Engine::Event<std::string, MXAdInfo> OnMrecAdImpression;
    Engine::Event<std::string, MXAdInfo> OnCrosspromoAdImpression;

    void Clear() override;
};

} // namespace Moxitune
