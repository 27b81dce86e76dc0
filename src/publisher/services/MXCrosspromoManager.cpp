/*
 * Takes the cross-promotion module's log colour from the shared debug settings.
 */
#include "publisher/services/MXCrosspromoManager.h"

#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXCrosspromoManager::LogColor() const { return MXDebugSettings::settings().otherColor; }

} // namespace Moxitune
