/*
 * Reads the module's version and log colour from the shared settings on each call, so the manager
 * keeps no copy.
 */
#include "publisher/remoteconfig/MXRemoteConfigManager.h"

#include "publisher/core/MXDebugSettings.h"
#include "publisher/remoteconfig/MXRemoteConfigSettings.h"

namespace Moxitune {

std::string MXRemoteConfigManager::ModuleVersion() const { return MXRemoteConfigSettings::settings().Version(); }
std::string MXRemoteConfigManager::LogColor() const { return MXDebugSettings::settings().remoteConfigColor; }

} // namespace Moxitune
