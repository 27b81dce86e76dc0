#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

// The manager of cross-promotion; this build has no implementation, so it completes at once.
class MXCrosspromoManager : public MXModuleParent<MXCrosspromoManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override { return "1.0.0"; }
    std::string ModuleName() const override { return "Crosspromo"; }
    std::string RemoteConfigKey() const override { return "MXCrosspromo"; }
    std::string LogColor() const override;
};

} // namespace Moxitune
