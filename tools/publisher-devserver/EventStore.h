#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>
#include <string>

struct sqlite3;

namespace DevServer {

// Received events in SQLite, one row per event; an event sent twice (same kind and id) is kept once.
class EventStore {
public:
    explicit EventStore(const std::filesystem::path& file); // ":memory:" keeps them in memory
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    bool ok() const { return m_db != nullptr; }
    enum class Added { Stored, Duplicate, Failed };
    // Failed (logged) when the database could not take it, e.g. while another process locks it.
    Added Add(const std::string& kind, const std::string& eventId, const std::string& body);
    struct Entry {
        std::string eventId, body;
    };
    // A batch in one transaction, so its events cost one commit, not one each: what became of each,
    // or nothing (logged, and none of them kept) when the database could not take the batch.
    std::optional<std::vector<Added>> AddAll(const std::string& kind, const std::vector<Entry>& entries);
    // [{ "kind", "event_id", "event", "received_at" }] in arrival order; every kind when kind is empty.
    nlohmann::json List(const std::string& kind) const;

private:
    Added AddLocked(const std::string& kind, const std::string& eventId, const std::string& body);

    sqlite3* m_db = nullptr;
    mutable std::mutex m_lock;
};

} // namespace DevServer
