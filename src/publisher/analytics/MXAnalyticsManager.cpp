/*
 * Answers the manager's version and log colour from the settings objects on each call, keeping no
 * copy here.
 */
#include "publisher/analytics/MXAnalyticsManager.h"

#include "publisher/analytics/MXAnalyticsSettings.h"
#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXAnalyticsManager::ModuleVersion() const { return MXAnalyticsSettings::settings().Version(); }
std::string MXAnalyticsManager::LogColor() const { return MXDebugSettings::settings().analyticsColor; }

} // namespace Moxitune
