/*
 * Takes the audio ads module's log colour from the shared debug settings.
 */
#include "publisher/services/MXAudioAdsManager.h"

#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXAudioAdsManager::LogColor() const { return MXDebugSettings::settings().otherColor; }

} // namespace Moxitune
