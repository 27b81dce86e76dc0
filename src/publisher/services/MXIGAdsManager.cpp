/*
 * Takes the in-game ads module's log colour from the shared debug settings.
 */
#include "publisher/services/MXIGAdsManager.h"

#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXIGAdsManager::LogColor() const { return MXDebugSettings::settings().otherColor; }

} // namespace Moxitune
