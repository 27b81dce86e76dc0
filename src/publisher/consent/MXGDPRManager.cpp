/*
 * Takes the consent manager's version from MXCustomGDPRSettings, the settings of its child module,
 * and its log colour from the debug settings.
 */
#include "publisher/consent/MXGDPRManager.h"

#include "publisher/consent/MXCustomGDPRSettings.h"
#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXGDPRManager::ModuleVersion() const { return MXCustomGDPRSettings::settings().Version(); }
std::string MXGDPRManager::LogColor() const { return MXDebugSettings::settings().consentColor; }

} // namespace Moxitune
