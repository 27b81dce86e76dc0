#pragma once

#include "engine/platform/WriteRetry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Moxitune {

// Events waiting for the collector, kept in a file of the data folder so that nothing is lost
// while offline or across a restart. Past its bound the oldest events are dropped (one warning
// when that starts, one summary when it ends). Pump() posts the oldest events in batches when a
// backend is configured and the network is reachable; each event carries an "event_id", so the
// collector keeps one copy of an event sent again (after a crash while its batch was in flight).
class MXEventQueue {
public:
    static constexpr const char* NEARLY_FULL = "the disk is nearly full; its last space is kept for the save";
    struct Options {
        std::string fileName;      // in the data folder
        std::string path;          // the collector's path, e.g. "/v1/analytics/events"
        std::size_t maxEvents = 1000;
        std::size_t batchSize = 50;
        double retrySeconds = 2.0; // first wait after a failed post; doubles up to a minute
        std::string logPrefix;
        // The file's bound: past it, a file is read from its newest end and written with only
        // the newest events that fit; 0: 4 KB an event, at most 512 KB.
        std::size_t maxFileBytes = 0;
    };

    explicit MXEventQueue(Options options);
    ~MXEventQueue();
    MXEventQueue(const MXEventQueue&) = delete;
    MXEventQueue& operator=(const MXEventQueue&) = delete;

    // Adds an event (a JSON object), stamping its "event_id". The file is written once per frame
    // (in Pump) and when the queue goes, not once per event.
    void Push(nlohmann::json event);
    // Saves what changed (while saving fails, only as often as the growing retry delay allows),
    // then posts the next batch when one is due; call once per frame.
    void Pump();
    // Saves what changed now.
    void Flush();

    std::size_t size() const { return m_events.size(); }
    bool sending() const { return m_inFlight; }
    const std::deque<nlohmann::json>& events() const { return m_events; }

private:
    std::filesystem::path FilePath() const;
    std::size_t MaxFileBytes() const;
    void Load();
    void Rewrite();
    void Save(bool evenWhileBackingOff);
    void WriteFailed(const std::string& cause, int errorNumber);
    void WriteSucceeded();
    void Remove(const std::vector<std::string>& ids);
    void Send();
    void Answered(const std::string& body, const std::vector<std::string>& ids);
    void Failed(long status, const std::string& message, const std::vector<std::string>& ids);
    void NoteDrops(std::size_t dropped);
    void EndDrops();
    double Now() const;

    Options m_options;
    std::deque<nlohmann::json> m_events;
    std::string m_unsaved;       // lines not yet appended to the file
    std::size_t m_fileRecords = 0;
    std::size_t m_fileBytes = 0;
    std::size_t m_fileBudget = 0;  // halves each time the disk has no room for the file
    Engine::WriteRetry m_writeRetry;
    std::string m_loggedCause;     // the failure already said, so each cause is logged once
    bool m_rewriteDue = false;
    bool m_inFlight = false;
    std::size_t m_batchLimit;    // shrinks while the collector refuses batches as a whole
    double m_nextAttempt = 0.0;
    int m_failures = 0;
    std::size_t m_droppedWhileFull = 0;
    std::shared_ptr<MXEventQueue*> m_alive; // cleared when the queue goes, so late answers find nothing
};

} // namespace Moxitune
