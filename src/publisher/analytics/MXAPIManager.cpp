/*
 * Forwards analytics events to a queue that sends them in batches. InitializeCallbacks subscribes
 * to the analytics manager, and each event passes through Track into a pool that holds it until
 * the module has started. InitializeModule creates the queue if there is consent and a key,
 * OpenPool then releases or drops the held events, and Update keeps the queue moving.
 */
#include "publisher/analytics/MXAPIManager.h"

#include "engine/core/WallClock.h"
#include "publisher/consent/MXUserConsent.h"
#include "publisher/core/MXBuildInfoSettings.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXDevice.h"
#include "publisher/core/MXMainSettings.h"

namespace Moxitune {

std::string MXAPIManager::LogColor() const { return MXDebugSettings::settings().analyticsColor; }

void MXAPIManager::InitializeCallbacks() {
    MXModuleChildBase::InitializeCallbacks();
    MXAnalyticsManager* manager = MXAnalyticsManager::Instance();
    // Without a manager m_listening stays false, so a later call can still subscribe.
    if (!manager || m_listening)
        return; // a forced re-initialisation must not listen twice
    m_listening = true;
    auto& callbacks = manager->Callbacks();
    m_subscriptions.push_back(callbacks.OnSendDesignEventSimple.Add([this](std::string id, float value) { Track(id, value); }));
    // The dictionary is not forwarded; only the id and value reach the queue.
    m_subscriptions.push_back(callbacks.OnSendDesignEventDictio.Add([this](std::string id, nlohmann::json, float value) { Track(id, value); }));
    // Status and level are joined into the name with colons, and the value is fixed at 0. The
    // second string and the integer are dropped.
    m_subscriptions.push_back(callbacks.OnSendProgressionEvent.Add([this](Analytics::LevelStatus status, std::string level, std::string, int) {
        Track(std::string("Progression:") + Analytics::ToString(status) + ":" + level, 0.0f);
    }));
    m_subscriptions.push_back(callbacks.OnSendAdEvent.Add([this](Analytics::AdAction action, Analytics::AdType type, std::string network,
                                       std::string placement) {
        Track(std::string("Ad:") + Analytics::ToString(action) + ":" + Analytics::ToString(type) + ":" + network + ":" +
                  placement,
              0.0f);
    }));
    BaseCallbacks().OnInitialized.Add(this, &MXAPIManager::OpenPool);
}

void MXAPIManager::InitializeModule() {
    if (!MXUserConsent::HasAnalyticsConsent()) {
        Log("User didn't allow Analytics. Module will not initialize.");
        InitializationComplete(false);
        return;
    }
    if (MXMainSettings::settings().ApiKey.empty()) {
        LogError("Quenderly's API Key is missing in MXMainSettings.");
        InitializationComplete(false);
        return;
    }
    // The queue and session id must be set before success is reported, because the released events
    // go into that queue and carry that id. Each successful start gets a new id.
    m_queue = std::make_unique<MXEventQueue>(MXEventQueue::Options{
        QUEUE_FILE, Settings().trackingPath, Settings().maxQueuedEvents, Settings().batchSize, 2.0, "[MX APIManager] "});
    m_sessionId = MXDevice::NewIdentifier();
    InitializationComplete(true);
}

// Only a started module sends; without consent or key the held events are let go.
void MXAPIManager::OpenPool(bool success) {
    if (success)
        m_pool.SendAllPoolEvents();
    else
        m_pool.Discard();
}

// m_listening stays set, so the next initialisation does not add the handlers again.
void MXAPIManager::ClearInitialization() { m_pool.Discard(); }

void MXAPIManager::Track(const std::string& name, float value) {
    // Name and value are captured by copy because the pool may run this after the caller's strings
    // are gone. The timestamp and user fields are read when it runs.
    m_pool.Run([this, name, value] {
        if (!m_queue)
            return;
        const auto& main = MXMainSettings::settings();
        m_queue->Push({{"event", name},
                       {"value", value},
                       {"client_ts", Engine::World::Current().wallClock().UtcNowSeconds()},
                       {"user",
                        {{"build", MXBuildInfoSettings::settings().appVersion},
                         {"bundle_id", main.BundleId},
                         {"os", MXDevice::OperatingSystem()},
                         {"session_id", m_sessionId},
                         {"user_id", MXDevice::UniqueIdentifier()},
                         {"idfa", "no_idfa"}}}});
    });
}

void MXAPIManager::Update() {
    // There is no queue until the module has started with consent and a key.
    if (m_queue)
        m_queue->Pump();
}

} // namespace Moxitune
