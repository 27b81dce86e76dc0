/*
 * Logs the two consent answers from MXUserConsent and then reports success whatever they are, so a
 * refusal does not count as a failed initialization.
 */
#include "publisher/consent/MXCustomGDPR.h"

#include "publisher/consent/MXUserConsent.h"
#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXCustomGDPR::LogColor() const { return MXDebugSettings::settings().consentColor; }

void MXCustomGDPR::InitializeModule() {
    Log(std::string("Consent : ") + (MXUserConsent::HasFullConsent() ? "full" : "limited") +
        (MXUserConsent::HasAnalyticsConsent() ? ", analytics allowed" : ", analytics refused"));
    InitializationComplete(true);
}

} // namespace Moxitune
