/*
 * Empties the event set by removing the listeners of each event, the base class's part first.
 */
#include "publisher/mediation/MXMediationCallbacks.h"

namespace Moxitune {

// Each event is named by hand, so an event added to the class must be added here too, or its
// listeners would outlive a Clear. Internal listeners go as well, such as those with which the
// manager keeps its ready flags, when the set is the manager's own.
void MXMediationCallbacks::Clear() {
    // This override replaces the base version, so the base events are cleared only because of this
    // explicit call.
    MXModuleCallbacks::Clear();
    InitializeAds.RemoveAll();
    ShowBanner.RemoveAll();
    ShowSpecificBanner.RemoveAll();
    HideBanner.RemoveAll();
    ShowInterstitial.RemoveAll();
    ShowSpecificInterstitial.RemoveAll();
    ShowRewarded.RemoveAll();
    ShowSpecificRewarded.RemoveAll();
    ShowAppOpen.RemoveAll();
    OnBannerAdLoaded.RemoveAll();
    OnBannerAdDisplayed.RemoveAll();
    OnBannerAdClicked.RemoveAll();
    OnBannerAdImpression.RemoveAll();
    OnBannerAdFailedToLoad.RemoveAll();
    OnInterstitialAdLoaded.RemoveAll();
    OnInterstitialAdDisplayed.RemoveAll();
    OnInterstitialAdDismissed.RemoveAll();
    OnInterstitialAdClicked.RemoveAll();
    OnInterstitialAdImpression.RemoveAll();
    OnInterstitialAdFailedToLoad.RemoveAll();
    OnInterstitialAdFailedToDisplay.RemoveAll();
    OnRewardedLoaded.RemoveAll();
    OnRewardedDisplayed.RemoveAll();
    OnRewardedDismissed.RemoveAll();
    OnRewardedClicked.RemoveAll();
    OnRewardedAdImpression.RemoveAll();
    OnRewardReceived.RemoveAll();
    OnRewardedFailedToLoad.RemoveAll();
    OnRewardedFailedToDisplay.RemoveAll();
    OnAppOpenAdLoaded.RemoveAll();
    OnAppOpenAdDisplayed.RemoveAll();
    OnAppOpenAdDismissed.RemoveAll();
    OnAppOpenAdClicked.RemoveAll();
    OnAppOpenAdImpression.RemoveAll();
    OnAppOpenAdFailedToLoad.RemoveAll();
    OnAppOpenAdFailedToDisplay.RemoveAll();
    OnMrecAdImpression.RemoveAll();
    OnCrosspromoAdImpression.RemoveAll();
}

} // namespace Moxitune
