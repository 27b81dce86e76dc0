#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>
#include <string>

namespace Moxitune {

// Events waiting for the collector, kept in a file of the data folder so that nothing is lost
// while offline or across a restart. Past its bound the oldest events are dropped (and that is
// logged). Pump() posts the oldest events in batches when a backend is configured and the network
// is reachable; each event carries an "event_id", so the collector keeps one copy of a re-sent event.
class MXEventQueue {
public:
    struct Options {
        std::string fileName;      // in the data folder
        std::string path;          // the collector's path, e.g. "/v1/analytics/events"
        std::size_t maxEvents = 1000;
        std::size_t batchSize = 50;
        bool batchBody = true;     // { "events": [...] }; otherwise one event is the whole body
        double retrySeconds = 2.0; // first wait after a failed post; doubles up to a minute
        std::string logPrefix;
    };

    explicit MXEventQueue(Options options);
    ~MXEventQueue();
    MXEventQueue(const MXEventQueue&) = delete;
    MXEventQueue& operator=(const MXEventQueue&) = delete;

    // Adds an event (a JSON object), stamping its "event_id". The file is written once per frame
    // (in Pump) and when the queue goes, not once per event.
    void Push(nlohmann::json event);
    // Saves what changed, then posts the next batch when one is due; call once per frame.
    void Pump();
    void Flush();

    std::size_t size() const { return m_events.size(); }
    bool sending() const { return m_inFlight; }
    const std::deque<nlohmann::json>& events() const { return m_events; }

private:
    void Load();
    void Save() const;
    void Send();
    void Sent(const std::vector<std::string>& ids);
    void Failed(long status, const std::string& message, const std::vector<std::string>& ids);
    double Now() const;

    Options m_options;
    std::deque<nlohmann::json> m_events;
    bool m_inFlight = false;
    bool m_dirty = false;
    double m_nextAttempt = 0.0;
    int m_failures = 0;
    std::shared_ptr<MXEventQueue*> m_alive; // cleared when the queue goes, so late answers find nothing
};

} // namespace Moxitune
