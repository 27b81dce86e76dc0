/*
 * Turns play and stop requests into reports, with one flag as the shared state: raising it sends a
 * show event and an attribution impression, lowering it sends a dismissal.
 */
#include "publisher/services/MXCrosspromoManager.h"

#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/mediation/MXMediation.h"

namespace Moxitune {

using Analytics::AdAction;
using Analytics::AdType;

std::string MXCrosspromoManager::LogColor() const { return MXDebugSettings::settings().otherColor; }

void MXCrosspromoManager::OnAwake() {
    MXManagerBase::OnAwake();
    Claim(); // the first module awake is the running one
}

void MXCrosspromoManager::Play() {
    if (!IsInitialized()) {
        LogWarning("Cross-promotion asked before the module is ready: not shown");
        // A refused request is not remembered, so the caller has to ask again once the module is
        // ready.
        return;
    }
    if (m_playing)
        return;
    // Set before the reports go out, so a listener that calls Play again returns early instead of
    // counting a second impression.
    m_playing = true;
    Log("Cross-promotion shown");
    MXAnalytics::NewAdEvent(AdAction::Show, AdType::Undefined, SDK_NAME, PLACEMENT);
    // A promotion of the publisher's own games earns nothing; attribution still counts it.
    MXAdInfo info;
    info.AdUnitIdentifier = AD_UNIT;
    info.AdFormat = AD_FORMAT;
    info.NetworkName = SDK_NAME;
    info.Placement = PLACEMENT;
    MXMediation::Callbacks().OnCrosspromoAdImpression.Invoke(AD_UNIT, info);
}

void MXCrosspromoManager::Stop() {
    // Needs no readiness check, as the flag can only be raised after Play has passed its own.
    if (!m_playing)
        return;
    m_playing = false;
    Log("Cross-promotion hidden");
    MXAnalytics::NewAdEvent(AdAction::Dismissed, AdType::Undefined, SDK_NAME, PLACEMENT);
}

} // namespace Moxitune
