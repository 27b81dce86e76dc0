#pragma once

#include "engine/core/Event.h"

namespace Moxitune {

// The player's privacy choices, kept in the device preferences. Until the player has chosen, the
// authored defaults apply.
class MXUserConsent {
public:
    static constexpr const char* PP_FULL_CONSENT = "MXConsentFull";
    static constexpr const char* PP_ANALYTICS_CONSENT = "MXConsentAnalytics";

    static bool HasFullConsent();
    static bool HasAnalyticsConsent();
    static void SetConsent(bool fullConsent, bool analyticsConsent);
    static Engine::Event<>& OnConsentUpdated();
};

} // namespace Moxitune
