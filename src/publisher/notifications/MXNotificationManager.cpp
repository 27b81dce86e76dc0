/*
 * Takes the notification parent module's log colour from the debug settings.
 */
#include "publisher/notifications/MXNotificationManager.h"

#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXNotificationManager::LogColor() const { return MXDebugSettings::settings().notificationColor; }

} // namespace Moxitune
