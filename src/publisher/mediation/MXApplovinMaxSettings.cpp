/*
 * Fills the ad account and simulated network settings from JSON, leaving the default in place for
 * a member that is absent or mistyped. The SDK key and default unit ids are registered for masking
 * right after they are read, and additional units are checked one by one before they join the
 * list.
 */
#include "publisher/mediation/MXApplovinMaxSettings.h"

#include "publisher/core/MXSecrets.h"

namespace Moxitune {

void MXApplovinMaxSettings::LoadResources() {
    LoadFrom(PATH, [this](const nlohmann::json& json) {
        MXReadSetting(json, "maxSdkKey", maxSdkKey);
        MXReadSetting(json, "iOSInterstitialAdUnitId", iOSInterstitialAdUnitId);
        MXReadSetting(json, "iOSRewardedAdUnitId", iOSRewardedAdUnitId);
        MXReadSetting(json, "iOSBannerAdUnitId", iOSBannerAdUnitId);
        MXReadSetting(json, "iOSAppOpenAdUnitId", iOSAppOpenAdUnitId);
        MXReadSetting(json, "androidInterstitialAdUnitId", androidInterstitialAdUnitId);
        MXReadSetting(json, "androidRewardedAdUnitId", androidRewardedAdUnitId);
        MXReadSetting(json, "androidBannerAdUnitId", androidBannerAdUnitId);
        MXReadSetting(json, "androidAppOpenAdUnitId", androidAppOpenAdUnitId);
        // Done before the remaining members are read, so that later log lines can already mask
        // these values. Ids left empty are passed too, but Register ignores anything shorter than
        // four characters.
        for (const std::string* secret : {&maxSdkKey, &iOSInterstitialAdUnitId, &iOSRewardedAdUnitId, &iOSBannerAdUnitId,
                                          &iOSAppOpenAdUnitId, &androidInterstitialAdUnitId, &androidRewardedAdUnitId,
                                          &androidBannerAdUnitId, &androidAppOpenAdUnitId})
            MXSecrets::Register(*secret);
        MXReadSetting(json, "networkName", networkName);
        MXReadSetting(json, "initLatencySeconds", initLatencySeconds);
        MXReadSetting(json, "fillRate", fillRate);
        MXReadSetting(json, "loadLatencySeconds", loadLatencySeconds);
        MXReadSetting(json, "displayFailureRate", displayFailureRate);
        MXReadSetting(json, "revenuePerImpression", revenuePerImpression);
        MXReadSetting(json, "adDurationSeconds", adDurationSeconds);
        // A missing member, or one that is not an array, adds no units and is not logged.
        if (auto units = json.find("AdditionalUnitIds"); units != json.end() && units->is_array())
            for (const auto& unit : *units) {
                // A bare string or number has no members to find, so without this check it would
                // become a unit with an empty id.
                if (!unit.is_object())
                    continue;
                MXAdUnit entry;
                MXReadSetting(unit, "unitId", entry.unitId);
                // Read as a plain number so that its range can be checked before the cast: 1
                // becomes Rewarded, while 3 is logged and skipped. An absent or mistyped adType
                // stays 0, which is Interstitial.
                int type = 0;
                MXReadSetting(unit, "adType", type);
                if (type < 0 || type > 2) {
                    Engine::Log::Error("Additional ad unit '" + entry.unitId + "' has an unknown ad type");
                    continue;
                }
                entry.adType = static_cast<MXAdType>(type);
                MXReadSetting(unit, "platform", entry.platform);
                MXSecrets::Register(entry.unitId);
                AdditionalUnitIds.push_back(entry);
            }
    });
}

} // namespace Moxitune
