/*
 * Turns static analytics calls into events on the callback set of the current analytics manager.
 * Nothing is stored or checked here: a call reaches the listeners subscribed at that moment.
 */
#include "publisher/analytics/MXAnalytics.h"

#include "publisher/analytics/MXAnalyticsManager.h"

namespace Moxitune {

MXAnalyticsCallbacks& MXAnalytics::Callbacks() {
    // Without a running world events have nowhere to go; a set of its own keeps callers simple.
    static MXAnalyticsCallbacks detached;
    // Looked up on each call rather than cached, so calls follow the manager that exists now. A
    // listener added to the detached set does not move to a manager that starts later.
    MXAnalyticsManager* manager = MXAnalyticsManager::Instance();
    return manager ? manager->Callbacks() : detached;
}

void MXAnalytics::NewDesignEvent(const std::string& eventId, float eventValue) {
    Callbacks().OnSendDesignEventSimple.Invoke(eventId, eventValue);
}

// Raises a different event from the overload without fields, so a listener that wants every design
// event has to subscribe to both.
void MXAnalytics::NewDesignEvent(const std::string& eventId, const nlohmann::json& customFields, float eventValue) {
    Callbacks().OnSendDesignEventDictio.Invoke(eventId, customFields, eventValue);
}

void MXAnalytics::NewProgressionEvent(Analytics::LevelStatus status, const std::string& level,
                                      const std::string& subLevel, int score) {
    Callbacks().OnSendProgressionEvent.Invoke(status, level, subLevel, score);
}

void MXAnalytics::NewAdEvent(Analytics::AdAction adAction, Analytics::AdType adType, const std::string& adSdkName,
                             const std::string& adPlacement) {
    Callbacks().OnSendAdEvent.Invoke(adAction, adType, adSdkName, adPlacement);
}

void MXAnalytics::NewErrorEvent(Analytics::ErrorSeverity severity, const std::string& message) {
    Callbacks().OnSendErrorEvent.Invoke(severity, message);
}

} // namespace Moxitune
