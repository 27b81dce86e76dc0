/*
 * Declares the parent module under which MXCustomGDPR runs; the consent answers themselves are not
 * stored here but read through MXUserConsent.
 */
#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

class MXGDPRManager : public MXModuleParent<MXGDPRManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "GDPR"; }
    std::string RemoteConfigKey() const override { return "MXGDPR"; }
    std::string LogColor() const override;
};

} // namespace Moxitune
