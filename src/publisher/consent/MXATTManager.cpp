/*
 * Reports the version held by the MXEngineATTSettings resource as the manager's own, and takes its
 * log colour from the debug settings.
 */
#include "publisher/consent/MXATTManager.h"

#include "publisher/consent/MXEngineATTSettings.h"
#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXATTManager::ModuleVersion() const { return MXEngineATTSettings::settings().Version(); }
std::string MXATTManager::LogColor() const { return MXDebugSettings::settings().attColor; }

} // namespace Moxitune
