/*
 * Two yes/no choices are stored as 0 or 1, and each getter falls back to its authored default
 * while nothing is stored under its key.
 */
#include "publisher/consent/MXUserConsent.h"

#include "engine/platform/PlayerPrefs.h"
#include "publisher/consent/MXCustomGDPRSettings.h"

namespace Moxitune {

bool MXUserConsent::HasFullConsent() {
    return Engine::PlayerPrefs::GetInt(PP_FULL_CONSENT, MXCustomGDPRSettings::settings().defaultFullConsent ? 1 : 0) != 0;
}

bool MXUserConsent::HasAnalyticsConsent() {
    return Engine::PlayerPrefs::GetInt(PP_ANALYTICS_CONSENT,
                                       MXCustomGDPRSettings::settings().defaultAnalyticsConsent ? 1 : 0) != 0;
}

void MXUserConsent::SetConsent(bool fullConsent, bool analyticsConsent) {
    Engine::PlayerPrefs::SetInt(PP_FULL_CONSENT, fullConsent ? 1 : 0);
    Engine::PlayerPrefs::SetInt(PP_ANALYTICS_CONSENT, analyticsConsent ? 1 : 0);
    // Raised after both values are written, so a listener that reads them back sees the new pair;
    // it fires even if neither changed.
    OnConsentUpdated().Invoke();
}

Engine::Event<>& MXUserConsent::OnConsentUpdated() {
    static Engine::Event<> updated;
    return updated;
}

} // namespace Moxitune
