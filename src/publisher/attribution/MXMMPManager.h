#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

// The attribution manager.
class MXMMPManager : public MXModuleParent<MXMMPManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "MMP"; }
    std::string RemoteConfigKey() const override { return "MXMMP"; }
    std::string LogColor() const override;
};

// The attribution manager's static face.
class MXMMP {
public:
    static MXModuleCallbacks& Callbacks();
};

} // namespace Moxitune
