/*
 * Takes the manager's version from MXCustomPrePopupSettings and its log colour from the debug
 * settings, the same colour MXATTManager uses.
 */
#include "publisher/consent/MXATTPrePopupManager.h"

#include "publisher/consent/MXCustomPrePopupSettings.h"
#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXATTPrePopupManager::ModuleVersion() const { return MXCustomPrePopupSettings::settings().Version(); }
std::string MXATTPrePopupManager::LogColor() const { return MXDebugSettings::settings().attColor; }

} // namespace Moxitune
