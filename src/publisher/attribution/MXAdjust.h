#pragma once

#include "publisher/analytics/MXEventQueue.h"
#include "publisher/attribution/MXAdjustSettings.h"
#include "publisher/attribution/MXMMPManager.h"
#include "publisher/core/MXModuleTemplate.h"
#include "publisher/mediation/MXAdInfo.h"

#include <memory>

namespace Moxitune {

// Our attribution stand-in: milestone events by token and ad revenue, queued on disk and posted to
// the attribution collector. It also sends the retention milestones and counts rewarded videos.
class MXAdjust : public MXModuleChild<MXAdjust, MXModuleCallbacks, MXMMPManager, MXAdjustSettings> {
public:
    static constexpr const char* QUEUE_FILE = "attributionQueue.json";
    static constexpr const char* PP_PLAYTIME = "playtime";
    static constexpr const char* PP_RV_COUNT = "nbRV";
    static constexpr const char* PP_IMPRESSION_COUNT = "AdjustImpressionCount";
    static constexpr const char* PP_IMPRESSION_REVENUE = "AdjustImpressionRevenue";
    static constexpr const char* SOURCE = "applovin_max_sdk";
    static constexpr const char* SOURCE_AGGREGATED = "applovin_max_sdk_aggregated";

    std::string ModuleName() const override { return "Adjust"; }
    std::string RemoteConfigKey() const override { return "MXAdjust"; }
    std::string LogColor() const override;

    // An attribution event built from its token and tracked at once, without revenue or parameters.
    static void TrackEvent(const std::string& token);

    MXEventQueue* queue() const { return m_queue.get(); }
    void Update() override;

protected:
    void OnAwake() override;
    void InitializeModule() override;

private:
    void Track(const std::string& token, std::optional<double> revenueUsd);
    void TrackAdRevenue(const std::string& source, double revenueUsd, const std::string& network,
                        const std::string& adUnit, const std::string& placement, const std::string& format);
    void Impression(const std::string& format, const MXAdInfo& info);
    void RewardedView(const MXAdInfo& info);
    void SendRetention();
    std::string Environment() const;

    std::unique_ptr<MXEventQueue> m_queue;
};

} // namespace Moxitune
