#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Moxitune {

// The on-disk form of an event queue: one JSON record a line, appended as the queue changes, so
// a frame costs what changed rather than the whole queue. A line is either an event (an object
// with its "event_id") or {"removed": [ids]} for events that left (sent, refused or dropped).
// The queue rewrites the file with its live events now and then. Files of the older form, one
// JSON array of events, are still read.
class MXEventQueueFile {
public:
    static constexpr std::size_t MAX_EVENT_ID_LENGTH = 128;
    static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

    struct Contents {
        std::deque<nlohmann::json> events; // oldest first, the newest maxEvents
        std::size_t records = 0;           // lines (or array entries) read
        std::size_t unreadable = 0;        // records that were neither an event nor a removal
        std::size_t overflow = 0;          // events past maxEvents, oldest first, left out
        bool olderForm = false;
        bool tornEnd = false;              // the last line has no line end (a write cut short)
    };

    // An event the queue can send and the collector can name: an object whose "event_id" is a
    // non-empty text of bounded length.
    static bool IsEvent(const nlohmann::json& event);
    static Contents Parse(std::string_view text, std::size_t maxEvents);
    static std::string EventLine(const nlohmann::json& event);
    static std::string RemovedLine(const std::vector<std::string>& ids);
};

} // namespace Moxitune
