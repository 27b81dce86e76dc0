#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

// The manager of audio advertisements; this build has no implementation, so it completes at once.
class MXAudioAdsManager : public MXModuleParent<MXAudioAdsManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override { return "1.0.0"; }
    std::string ModuleName() const override { return "Audio Ads"; }
    std::string RemoteConfigKey() const override { return "MXAudioAds"; }
    std::string LogColor() const override;
};

} // namespace Moxitune
