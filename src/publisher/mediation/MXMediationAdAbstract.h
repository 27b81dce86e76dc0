#pragma once

#include "publisher/analytics/MXAnalyticsTypes.h"
#include "publisher/mediation/MXAdInfo.h"

#include "engine/core/Subscription.h"

#include <string>
#include <vector>

namespace Moxitune {

class MXMax;
class MXSimulatedMaxSdk;

// What every ad object offers the mediation module.
class IMXMediationAd {
public:
    virtual ~IMXMediationAd() = default;
    virtual void InitializeCallbacks() = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
};

// One ad unit of one format, driven through the ad SDK and reported through the module.
class MXMediationAdAbstract : public IMXMediationAd {
public:
    static constexpr const char* EVENT_LOADING_TIME = "AdLoadingTime";
    static constexpr const char* EVENT_PARAM_TYPE = "type";
    static constexpr const char* EVENT_PARAM_UNIT_ID = "unitId";
    static constexpr const char* EVENT_PARAM_NETWORK = "network";
    static constexpr const char* EVENT_PARAM_PLACEMENT = "placement";
    static constexpr const char* EVENT_PARAM_TIME = "time";
    static constexpr const char* EVENT_PARAM_LOAD_ITERATION = "loadIteration";

    explicit MXMediationAdAbstract(MXMax& owner) : m_owner(owner) {}

    void Initialize(const std::string& adId) { m_adId = adId; }
    const std::string& AdUnitId() const { return m_adId; }
    float LoadIteration() const { return m_loadIteration; }

protected:
    MXSimulatedMaxSdk& Sdk() const;
    // Counts the request and notes when it was made; the load itself is the format's.
    void StartLoadClock();
    // Seconds since StartLoadClock, kept for the loading-time event.
    void StopLoadClock();
    void SendLoadingTime(const char* type, const MXAdInfo& info) const;
    void SendAdEvent(Analytics::AdAction action, Analytics::AdType type, const MXAdInfo& info) const;
    bool IsMine(const std::string& adUnitId) const { return adUnitId == m_adId; }

    MXMax& m_owner;
    std::string m_adId;
    double m_timeToLoad = 0.0;
    float m_loadIteration = 0.0f;
    // The SDK's notifications this ad unit listens to, for as long as it exists.
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Moxitune
