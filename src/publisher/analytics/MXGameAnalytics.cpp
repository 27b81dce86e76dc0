/*
 * Listens to the analytics manager's events, shapes each into a JSON object and puts it on a queue
 * kept on disk. Listeners pass their work through m_pool, which holds it until OpenPool runs. Send
 * then adds the session, user, build and time fields and pushes the event, and Update pumps the
 * queue. InitializeModule creates the queue before it reports completion, because Send drops
 * events while there is none.
 */
#include "publisher/analytics/MXGameAnalytics.h"

#include "engine/core/WallClock.h"
#include "publisher/core/MXBuildInfoSettings.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXDevice.h"

#include <algorithm>

namespace Moxitune {

using Analytics::AdAction;
using Analytics::AdType;
using Analytics::LevelStatus;

std::string MXGameAnalytics::LogColor() const { return MXDebugSettings::settings().analyticsColor; }

// Replaces spaces only: "Level 1" becomes "Level_1", and other characters pass unchanged.
std::string MXGameAnalytics::ValidName(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// Dismissed, Impression and any action added later go out as "Undefined" unless they are listed
// here.
const char* MXGameAnalytics::ServiceAction(AdAction action) {
    switch (action) {
    case AdAction::Clicked:
    case AdAction::FailedShow:
    case AdAction::Loaded:
    case AdAction::Request:
    case AdAction::RewardReceived:
    case AdAction::Show: return Analytics::ToString(action);
    default: return "Undefined";
    }
}

// The default works the other way round from ServiceAction: an ad type added later goes out under
// its own name unless it is listed with the undefined ones.
const char* MXGameAnalytics::ServiceType(AdType type) {
    switch (type) {
    case AdType::Undefined:
    case AdType::AppOpen: return "Undefined";
    default: return Analytics::ToString(type);
    }
}

void MXGameAnalytics::InitializeCallbacks() {
    MXModuleChildBase::InitializeCallbacks();
    MXAnalyticsManager* manager = MXAnalyticsManager::Instance();
    if (!manager || m_listening)
        return; // a forced re-initialisation must not listen twice
    // Set only once a manager was found, so a call that came too early can be followed by one that
    // does subscribe.
    m_listening = true;
    auto& callbacks = manager->Callbacks();
    // The inner lambda copies the arguments, because a pooled send can run long after this
    // listener has returned and references to them would dangle.
    m_subscriptions.push_back(callbacks.OnSendDesignEventSimple.Add([this](std::string id, float value) {
        m_pool.Run([=, this] { Send({{"category", "design"}, {"name", ValidName(id)}, {"value", value}}); });
    }));
    m_subscriptions.push_back(callbacks.OnSendDesignEventDictio.Add([this](std::string id, nlohmann::json fields, float value) {
        m_pool.Run([=, this] {
            Send({{"category", "design"}, {"name", ValidName(id)}, {"value", value}, {"custom_fields", fields}});
        });
    }));
    m_subscriptions.push_back(callbacks.OnSendProgressionEvent.Add([this](LevelStatus status, std::string level, std::string subLevel, int score) {
        m_pool.Run([=, this] {
            // Any status other than Complete or Fail is sent as a start.
            const LevelStatus sent = status == LevelStatus::Complete || status == LevelStatus::Fail ? status
                                                                                                     : LevelStatus::Start;
            nlohmann::json event = {{"category", "progression"},
                                    {"status", Analytics::ToString(sent)},
                                    {"progression01", ValidName(level)},
                                    {"progression02", ValidName(subLevel)}};
            // A score of -1 means there is none and the field is left out; a score of 0 is sent.
            if (score != -1)
                event["score"] = score;
            Send(std::move(event));
        });
    }));
    m_subscriptions.push_back(callbacks.OnSendAdEvent.Add([this](AdAction action, AdType type, std::string network, std::string placement) {
        m_pool.Run([=, this] {
            Send({{"category", "ads"},
                  {"action", ServiceAction(action)},
                  {"ad_type", ServiceType(type)},
                  {"ad_sdk_name", ValidName(network)},
                  {"ad_placement", ValidName(placement)}});
        });
    }));
    m_subscriptions.push_back(callbacks.OnSendErrorEvent.Add([this](Analytics::ErrorSeverity severity, std::string message) {
        m_pool.Run([=, this] {
            Send({{"category", "error"}, {"severity", Analytics::ToString(severity)}, {"message", message}});
        });
    }));
    BaseCallbacks().OnInitialized.Add(this, &MXGameAnalytics::OpenPool);
}

void MXGameAnalytics::InitializeModule() {
    // Initialising again keeps the existing queue with its events and any request in flight,
    // rather than opening a second one on the same file.
    if (!m_queue) {
        const auto& settings = Settings();
        // The values follow the declaration order of Options. maxFileBytes is not given and stays
        // 0, so the file limit comes from the event bound.
        m_queue = std::make_unique<MXEventQueue>(MXEventQueue::Options{
            QUEUE_FILE, settings.collectorPath, settings.maxQueuedEvents, settings.batchSize, 2.0,
            "[MX GameAnalytics] "});
    }
    // Each initialisation starts a new session. The id is set before completion is reported, so
    // sends released from the pool carry it.
    m_sessionId = MXDevice::NewIdentifier();
    if (Settings().gameKey.empty() || Settings().secretKey.empty()) {
        LogError("The analytics game key or secret key is missing in MXGameAnalyticsSettings.");
        InitializationComplete(false);
        return;
    }
    InitializationComplete(true);
}

// Events raised while the service failed to start stay queued on disk all the same.
void MXGameAnalytics::OpenPool(bool) { m_pool.SendAllPoolEvents(); }

// Switched off: nothing is held for a module that will not start.
void MXGameAnalytics::ClearInitialization() { m_pool.Discard(); }

void MXGameAnalytics::Send(nlohmann::json event) {
    if (!m_queue)
        return;
    // These four fields overwrite any of the same name in the event.
    event["session_id"] = m_sessionId;
    event["user_id"] = MXDevice::UniqueIdentifier();
    event["build"] = MXBuildInfoSettings::settings().appVersion;
    // Stamped once, before queuing, so waiting offline or being sent again does not change it.
    event["client_ts"] = Engine::World::Current().wallClock().UtcNowSeconds();
    m_queue->Push(std::move(event));
}

void MXGameAnalytics::Update() {
    if (m_queue)
        m_queue->Pump();
}

} // namespace Moxitune
