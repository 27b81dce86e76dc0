#include "publisher/analytics/MXEventQueue.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "publisher/core/MXDevice.h"
#include "publisher/core/MXPublisherApi.h"

#include <algorithm>
#include <memory>
#include <set>

namespace Moxitune {

namespace {
constexpr double kLongestRetry = 60.0;
}

MXEventQueue::MXEventQueue(Options options) : m_options(std::move(options)) { Load(); }

MXEventQueue::~MXEventQueue() {
    if (m_alive)
        *m_alive = nullptr;
    Flush();
}

void MXEventQueue::Flush() {
    if (!m_dirty)
        return;
    m_dirty = false;
    Save();
}

double MXEventQueue::Now() const {
    return Engine::World::HasCurrent() ? Engine::World::Current().time().unscaledTime : 0.0;
}

void MXEventQueue::Load() {
    const auto path = Engine::DataFolder::Path() / m_options.fileName;
    const auto text = Engine::FileIO::ReadAll(path);
    if (!text)
        return;
    const auto stored = nlohmann::json::parse(*text, nullptr, false);
    if (!stored.is_array()) {
        Engine::Log::Error(m_options.logPrefix + "The event queue file is unreadable; it is set aside");
        std::error_code ignored;
        std::filesystem::rename(path, path.string() + ".unreadable", ignored);
        return;
    }
    for (const auto& event : stored)
        if (event.is_object() && event.contains("event_id"))
            m_events.push_back(event);
}

void MXEventQueue::Save() const {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& event : m_events)
        all.push_back(event);
    if (!Engine::FileIO::WriteAtomic(Engine::DataFolder::Path() / m_options.fileName, all.dump()))
        Engine::Log::Error(m_options.logPrefix + "The event queue could not be saved");
}

void MXEventQueue::Push(nlohmann::json event) {
    if (!event.is_object())
        return;
    event["event_id"] = MXDevice::NewIdentifier();
    m_events.push_back(std::move(event));
    std::size_t dropped = 0;
    while (m_events.size() > std::max<std::size_t>(m_options.maxEvents, 1)) {
        m_events.pop_front();
        ++dropped;
    }
    if (dropped > 0)
        Engine::Log::Warning(m_options.logPrefix + "Event queue full: dropped the " + std::to_string(dropped) +
                             " oldest event(s)");
    m_dirty = true;
}

void MXEventQueue::Pump() {
    Flush();
    if (m_inFlight || m_events.empty() || Now() < m_nextAttempt)
        return;
    if (!MXPublisherApi::HasBackend() || !Engine::Reachability::IsReachable())
        return;
    Send();
}

void MXEventQueue::Send() {
    const std::size_t count = m_options.batchBody ? std::min(m_options.batchSize, m_events.size()) : 1;
    nlohmann::json batch = nlohmann::json::array();
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < count; ++i) {
        batch.push_back(m_events[i]);
        ids.push_back(m_events[i]["event_id"].get<std::string>());
    }
    const std::string body = m_options.batchBody ? nlohmann::json{{"events", batch}}.dump() : batch[0].dump();
    auto request = MXPublisherApi::Request("POST", MXPublisherApi::Url(m_options.path), body);
    request.headers.emplace_back("User-Agent", MXDevice::Model());
    m_inFlight = true;
    // The queue may be gone (its module destroyed) when the answer comes.
    auto alive = std::make_shared<MXEventQueue*>(this);
    m_alive = alive;
    Engine::HttpClient::Current().Send(
        std::move(request),
        [alive, ids](const Engine::HttpResponse&) {
            if (*alive)
                (*alive)->Sent(ids);
        },
        [alive, ids](const Engine::HttpFailure& failure) {
            if (*alive)
                (*alive)->Failed(failure.status, failure.message, ids);
        });
}

void MXEventQueue::Sent(const std::vector<std::string>& ids) {
    m_inFlight = false;
    m_failures = 0;
    const std::set<std::string> sent(ids.begin(), ids.end());
    std::erase_if(m_events, [&](const nlohmann::json& event) { return sent.contains(event["event_id"].get<std::string>()); });
    m_dirty = true;
}

void MXEventQueue::Failed(long status, const std::string& message, const std::vector<std::string>& ids) {
    m_inFlight = false;
    if (status == 400 || status == 413) {
        // The collector will never take these; keeping them would block every later event.
        Engine::Log::Error(m_options.logPrefix + "The collector refused " + std::to_string(ids.size()) +
                           " event(s) as malformed (" + message + "); they are dropped");
        Sent(ids);
        return;
    }
    if (m_failures == 0)
        Engine::Log::Warning(m_options.logPrefix + "Events could not be sent (" + message + "); they stay queued");
    m_nextAttempt = Now() + std::min(m_options.retrySeconds * static_cast<double>(1u << std::min(m_failures, 5)),
                                     kLongestRetry);
    m_failures = std::min(m_failures + 1, 30);
}

} // namespace Moxitune
