#pragma once

#include "publisher/analytics/MXAnalyticsManager.h"
#include "publisher/analytics/MXEventPool.h"
#include "publisher/analytics/MXEventQueue.h"
#include "publisher/analytics/MXGameAnalyticsSettings.h"
#include "publisher/core/MXModuleTemplate.h"

#include <memory>

namespace Moxitune {

// Forwards every analytics event, in the analytics service's own form, to the collector through a
// persisted queue. Names are made valid for the service (blanks become "_").
class MXGameAnalytics
    : public MXModuleChild<MXGameAnalytics, MXModuleCallbacks, MXAnalyticsManager, MXGameAnalyticsSettings> {
public:
    static constexpr const char* QUEUE_FILE = "analyticsQueue.json";

    std::string ModuleName() const override { return "GameAnalytics"; }
    std::string RemoteConfigKey() const override { return "MXGameAnalytics"; }
    std::string LogColor() const override;

    static std::string ValidName(std::string text);
    static const char* ServiceAction(Analytics::AdAction action);
    static const char* ServiceType(Analytics::AdType type);

    MXEventQueue* queue() const { return m_queue.get(); }
    void Update() override;

protected:
    void InitializeCallbacks() override;
    void InitializeModule() override;
    void ClearInitialization() override;

private:
    void Send(nlohmann::json event);
    void OpenPool(bool success);

    MXEventPool m_pool;
    bool m_listening = false;
    std::unique_ptr<MXEventQueue> m_queue;
    std::string m_sessionId;
};

} // namespace Moxitune
