/*
 * Declares the parent module that MXEngineNotifs names as its own, with the version, names and log
 * colour it reports.
 */
#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

class MXNotificationManager : public MXModuleParent<MXNotificationManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override { return "1.0.0"; }
    std::string ModuleName() const override { return "Notification"; }
    std::string RemoteConfigKey() const override { return "MXNotifications"; }
    std::string LogColor() const override;
};

} // namespace Moxitune
