#pragma once

#include "publisher/analytics/MXAnalyticsCallbacks.h"
#include "publisher/analytics/MXAnalyticsTypes.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Moxitune {

// The static face of analytics: every call goes to the analytics manager, which raises the matching
// callback for its implementations (which hold events until they are ready).
class MXAnalytics {
public:
    static void NewDesignEvent(const std::string& eventId, float eventValue);
    // customFields: an object of field name → value of any JSON type.
    static void NewDesignEvent(const std::string& eventId, const nlohmann::json& customFields, float eventValue);
    static void NewProgressionEvent(Analytics::LevelStatus status, const std::string& level,
                                    const std::string& subLevel, int score);
    static void NewAdEvent(Analytics::AdAction adAction, Analytics::AdType adType, const std::string& adSdkName,
                           const std::string& adPlacement);
    // Something went wrong that the team should hear of; message is a short fixed code.
    static void NewErrorEvent(Analytics::ErrorSeverity severity, const std::string& message);
    static MXAnalyticsCallbacks& Callbacks();
};

} // namespace Moxitune
