#pragma once

#include "publisher/analytics/MXAnalyticsCallbacks.h"
#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

// The analytics manager: it hands every event to its implementations through its callbacks.
class MXAnalyticsManager : public MXModuleParent<MXAnalyticsManager, MXAnalyticsCallbacks> {
public:
    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "Analytics"; }
    std::string RemoteConfigKey() const override { return "MXAnalytics"; }
    std::string LogColor() const override;
};

} // namespace Moxitune
