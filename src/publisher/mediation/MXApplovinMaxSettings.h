#pragma once

#include "publisher/core/MXPlatform.h"

#include "publisher/core/MXModuleSettingsAbstract.h"

#include <vector>

namespace Moxitune {

enum class MXAdType { Interstitial = 0, Rewarded = 1, Banner = 2 };

struct MXAdUnit {
    std::string unitId;
    MXAdType adType = MXAdType::Interstitial;
    std::string platform = "Android";
};

// The mediation account: SDK key and ad unit ids, plus how the simulated ad network behaves.
class MXApplovinMaxSettings : public MXModuleSettingsAbstract<MXApplovinMaxSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXApplovinMaxSettings";
    static constexpr const char* RUNNING_PLATFORM = MXPlatform::VALUES_OF;

    std::string maxSdkKey;
    std::string iOSInterstitialAdUnitId, iOSRewardedAdUnitId, iOSBannerAdUnitId, iOSAppOpenAdUnitId;
    std::string androidInterstitialAdUnitId, androidRewardedAdUnitId, androidBannerAdUnitId, androidAppOpenAdUnitId;
    std::vector<MXAdUnit> AdditionalUnitIds;

    const std::string& DefaultInterstitialId() const { return androidInterstitialAdUnitId; }
    const std::string& DefaultRewardedId() const { return androidRewardedAdUnitId; }
    const std::string& DefaultBannerId() const { return androidBannerAdUnitId; }
    const std::string& DefaultAppOpenId() const { return androidAppOpenAdUnitId; }

    // The simulated network
    std::string networkName = "SimulatedNetwork";
    double initLatencySeconds = 0.5;
    double fillRate = 1.0;            // chance that a load delivers an ad
    double loadLatencySeconds = 1.0;  // from the load request to the loaded or failed report
    double displayFailureRate = 0.0;  // chance that showing a ready ad fails
    double revenuePerImpression = 0.001;
    double adDurationSeconds = 5.0;   // how long a full-screen test advertisement runs

protected:
    void LoadResources() override;
};

} // namespace Moxitune
