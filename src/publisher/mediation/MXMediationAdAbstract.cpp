/*
 * Supplies what the ad formats share: access to the SDK, a load timer, and analytics events tagged
 * with the ad's network and placement.
 */
#include "publisher/mediation/MXMediationAdAbstract.h"

#include "engine/core/Time.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

namespace Moxitune {

MXSimulatedMaxSdk& MXMediationAdAbstract::Sdk() const { return MXSimulatedMaxSdk::Current(); }

void MXMediationAdAbstract::StartLoadClock() {
    m_loadIteration += 1.0f;
    m_timeToLoad = Engine::Time::time();
}

// m_timeToLoad holds the start time while a load runs and the elapsed seconds afterwards: started
// at 12.0 and stopped at 14.5, it becomes 2.5. The stop therefore needs a start before it, and
// SendLoadingTime must be called after the stop.
void MXMediationAdAbstract::StopLoadClock() { m_timeToLoad = Engine::Time::time() - m_timeToLoad; }

void MXMediationAdAbstract::SendLoadingTime(const char* type, const MXAdInfo& info) const {
    MXAnalytics::NewDesignEvent(EVENT_LOADING_TIME,
                                {{EVENT_PARAM_TYPE, type},
                                 {EVENT_PARAM_UNIT_ID, m_adId},
                                 {EVENT_PARAM_NETWORK, info.NetworkName},
                                 {EVENT_PARAM_PLACEMENT, info.Placement},
                                 {EVENT_PARAM_TIME, m_timeToLoad},
                                 {EVENT_PARAM_LOAD_ITERATION, m_loadIteration}},
                                0.0f);
}

void MXMediationAdAbstract::SendAdEvent(Analytics::AdAction action, Analytics::AdType type,
                                        const MXAdInfo& info) const {
    MXAnalytics::NewAdEvent(action, type, info.NetworkName, info.Placement);
}

} // namespace Moxitune
