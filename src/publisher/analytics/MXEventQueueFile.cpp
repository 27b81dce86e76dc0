/*
 * Turns the text of a queue file into its live events and writes single records back as lines.
 * Parse first passes each record to a Reader, which sorts it into events, removed ids or
 * unreadable ones. Only when all the text is read are removals applied, repeated ids skipped and
 * the oldest events past the bound cut.
 */
#include "publisher/analytics/MXEventQueueFile.h"

#include "engine/core/JsonText.h"

#include <unordered_set>

namespace Moxitune {

namespace {
using Json = nlohmann::json;

// Texts typed on a device may hold broken UTF-8; they must never stop a write.
std::string Line(const Json& record) { return record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

// Requires "removed" to be the sole key, so an event that happens to carry a field of that name is
// still an event.
bool IsRemoval(const Json& record) {
    const auto removed = record.find("removed");
    return record.size() == 1 && removed != record.end() && removed->is_array();
}

struct Reader {
    std::vector<Json> events;
    std::unordered_set<std::string> removed;
    MXEventQueueFile::Contents contents;

    void Take(Json record) {
        // Counts unreadable records and removals too; the queue compares this number with its live
        // events to decide on a rewrite.
        ++contents.records;
        if (record.is_object() && IsRemoval(record)) {
            for (const auto& id : record["removed"])
                if (id.is_string())
                    removed.insert(id.get<std::string>());
        } else if (MXEventQueueFile::IsEvent(record) && Line(record).size() <= MXEventQueueFile::MAX_LINE_BYTES) {
            events.push_back(std::move(record)); // (an older file's event too long for a line would not read back)
        } else {
            ++contents.unreadable;
        }
    }
};
} // namespace

bool MXEventQueueFile::IsEvent(const Json& event) {
    if (!event.is_object())
        return false;
    const auto id = event.find("event_id");
    return id != event.end() && id->is_string() && !id->get_ref<const std::string&>().empty() &&
           id->get_ref<const std::string&>().size() <= MAX_EVENT_ID_LENGTH;
}

MXEventQueueFile::Contents MXEventQueueFile::Parse(std::string_view text, std::size_t maxEvents) {
    Reader reader;
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '[') {
        reader.contents.olderForm = true;
        // An array that does not parse counts as one unreadable record, which leaves no events and
        // lets the queue set the file aside.
        auto all = Engine::JsonText::Parse(text);
        if (all.is_array())
            for (auto& event : all)
                reader.Take(std::move(event));
        else
            reader.Take(Json(Json::value_t::discarded));
    } else {
        std::size_t start = 0;
        while (start < text.size()) {
            auto end = text.find('\n', start);
            if (end == std::string_view::npos) {
                // The last piece is still tried below: a record that lacks only its line end is
                // kept, while a broken one counts as unreadable.
                reader.contents.tornEnd = true;
                end = text.size();
            }
            const auto line = text.substr(start, end - start);
            start = end + 1;
            if (line.find_first_not_of(" \t\r") == std::string_view::npos)
                continue;
            reader.Take(line.size() > MAX_LINE_BYTES ? Json(Json::value_t::discarded) : Engine::JsonText::Parse(line));
        }
    }

    Contents contents = std::move(reader.contents);
    std::unordered_set<std::string> seen;
    for (auto& event : reader.events) {
        const auto& id = event["event_id"].get_ref<const std::string&>();
        // The first copy of an id wins, and a removal applies wherever it stands in the file. For
        // events a, b, c and a removal of a, b and c remain; with maxEvents at 1 only c is kept
        // and overflow is 1.
        if (!reader.removed.contains(id) && seen.insert(id).second)
            contents.events.push_back(std::move(event));
    }
    while (contents.events.size() > maxEvents) {
        contents.events.pop_front();
        ++contents.overflow;
    }
    return contents;
}

std::string MXEventQueueFile::EventLine(const Json& event) { return Line(event); }

std::string MXEventQueueFile::RemovedLine(const std::vector<std::string>& ids) {
    return Line(Json{{"removed", ids}});
}

} // namespace Moxitune
