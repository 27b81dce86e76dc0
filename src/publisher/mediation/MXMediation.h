#pragma once

#include "publisher/mediation/MXMediationCallbacks.h"

#include <functional>
#include <string>

namespace Moxitune {

// The static face of ad mediation. Each call goes to the manager, which raises the matching
// request for the mediation module.
class MXMediation {
public:
    static MXMediationCallbacks& Callbacks();
    static bool IsBannerReady();
    static bool IsInterstitialReady();
    static bool IsRewardedReady();
    // Whether the mediation SDK itself has started (the game's rewarded gate asks this first).
    static bool IsSdkInitialized();

    static void ShowInterstitial(const std::string& placementName);
    static void ShowInterstitialWithId(const std::string& unitId, const std::string& placementName);
    // rewardedCallback(true) when the reward is earned, (false) when the ad fails to display;
    // nothing when no ad is ready or the player closes it early.
    static void ShowRewarded(MXRewardedCallback rewardedCallback, const std::string& placementName);
    static void ShowRewardedWithId(MXRewardedCallback rewardedCallback, const std::string& unitId,
                                   const std::string& placementName);
    static void ShowBanner();
    static void ShowBannerWithId(const std::string& unitId);
    static void HideBanner();
    static void ShowAppOpen();
    static void AddAppOpenCondition(std::function<bool()> condition);
};

} // namespace Moxitune
