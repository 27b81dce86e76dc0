#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

// The manager of in-game advertising surfaces; this build has no implementation, so it completes at once.
class MXIGAdsManager : public MXModuleParent<MXIGAdsManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override { return "1.0.0"; }
    std::string ModuleName() const override { return "InGameAds"; }
    std::string RemoteConfigKey() const override { return "MXInGameAds"; }
    std::string LogColor() const override;
};

} // namespace Moxitune
