/*
 * Declares an analytics child module that pairs a pool for sends raised early with an event queue
 * kept on disk. The queue and the session id belong to one module instance, and the flag beside
 * them records whether it already listens to the analytics events.
 */
#pragma once

#include "publisher/analytics/MXAPIManagerSettings.h"
#include "publisher/analytics/MXAnalyticsManager.h"
#include "publisher/analytics/MXEventPool.h"
#include "publisher/analytics/MXEventQueue.h"
#include "publisher/core/MXModuleTemplate.h"

#include <memory>

namespace Moxitune {

// The publisher's own tracking: events are posted in batches, signed with the publisher API key.
class MXAPIManager : public MXModuleChild<MXAPIManager, MXModuleCallbacks, MXAnalyticsManager, MXAPIManagerSettings> {
public:
    static constexpr const char* QUEUE_FILE = "trackingQueue.json";

    std::string ModuleName() const override { return "APIManager"; }
    std::string RemoteConfigKey() const override { return "MXQuenderlyAPI"; }
    std::string LogColor() const override;

    // Null until the queue has been created; the module keeps ownership, so the pointer must not
    // be deleted or outlive it.
    MXEventQueue* queue() const { return m_queue.get(); }
    void Update() override;

protected:
    void InitializeCallbacks() override;
    void InitializeModule() override;
    void ClearInitialization() override;

private:
    void Track(const std::string& name, float value);
    void OpenPool(bool success);

    MXEventPool m_pool;
    bool m_listening = false;
    std::unique_ptr<MXEventQueue> m_queue;
    std::string m_sessionId;
};

} // namespace Moxitune
