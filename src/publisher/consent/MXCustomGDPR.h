#pragma once

#include "publisher/consent/MXCustomGDPRSettings.h"
#include "publisher/consent/MXGDPRManager.h"

namespace Moxitune {

// The privacy consent: the player's stored choice, or the authored defaults until they choose.
// No prompt is shown in this build, so it completes at once.
class MXCustomGDPR : public MXModuleChild<MXCustomGDPR, MXModuleCallbacks, MXGDPRManager, MXCustomGDPRSettings> {
public:
    std::string ModuleName() const override { return "QD CUSTOM GDPR"; }
    std::string RemoteConfigKey() const override { return "MXCustomGDPR"; }
    std::string LogColor() const override;

protected:
    void InitializeModule() override;
};

} // namespace Moxitune
