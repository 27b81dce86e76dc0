/*
 * Keeps received events behind one SQLite connection, with a mutex held for the whole of each
 * insert, batch or listing. The unique pair of kind and event id decides whether an event is new:
 * AddLocked lets the insert ignore a clash and then reads the change count. Add runs that step
 * alone, AddAll runs it for each entry inside one transaction, and List turns the rows back into
 * JSON. If opening the file or creating the tables fails, the handle becomes null; adding then
 * fails and listing gives an empty array.
 */
#include "EventStore.h"

#include "engine/core/JsonText.h"

#include <sqlite3.h>

#include <cstdio>

namespace DevServer {

namespace {
// The same id under two kinds makes two rows. INSERT OR IGNORE in AddLocked relies on the UNIQUE
// constraint, and List takes its order from the growing row number.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " row INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind TEXT NOT NULL,"
    " event_id TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),"
    " UNIQUE(kind, event_id));"
    // Every copy of an event that arrived again (a batch sent anew after a crash), for a look.
    "CREATE TABLE IF NOT EXISTS duplicates ("
    " kind TEXT NOT NULL,"
    " event_id TEXT NOT NULL,"
    " received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')))";

// Owns one prepared statement.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    // When preparing fails the handle stays null; stepping it then returns an error, not
    // SQLITE_DONE, and finalizing it does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    void Bind(int index, const std::string& text) {
        // Parameters count from 1, while the columns in Text count from 0. SQLITE_TRANSIENT makes
        // SQLite take its own copy, so the string may go before the step.
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, column));
        return text ? std::string(text, sqlite3_column_bytes(handle, column)) : std::string();
    }
};
} // namespace

EventStore::EventStore(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &m_db) != SQLITE_OK) {
        std::fprintf(stderr, "devserver: cannot open event store %s: %s\n", file.string().c_str(),
                     sqlite3_errmsg(m_db));
        // SQLite usually hands out a handle even when opening fails: the message is read from it
        // first, then it must be closed.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    char* error = nullptr;
    if (sqlite3_exec(m_db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "devserver: cannot create the events table: %s\n", error ? error : "?");
        sqlite3_free(error);
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 100); // a short wait for another writer, then the request fails
    // One write-ahead log flushed by the system rather than a disk sync per event: a game posting
    // batches would otherwise wait on the disk for every event of them.
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

EventStore::~EventStore() {
    if (m_db)
        sqlite3_close(m_db);
}

EventStore::Added EventStore::Add(const std::string& kind, const std::string& eventId, const std::string& body) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_db)
        return Added::Failed;
    return AddLocked(kind, eventId, body);
}

std::optional<std::vector<EventStore::Added>> EventStore::AddAll(const std::string& kind,
                                                                 const std::vector<Entry>& entries) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_db)
        return std::nullopt;
    // IMMEDIATE takes the write lock up front, so another writer is met here and not halfway
    // through the batch.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "devserver: storing a batch failed: %s\n", sqlite3_errmsg(m_db));
        return std::nullopt;
    }
    std::vector<Added> added;
    added.reserve(entries.size());
    for (const auto& entry : entries) {
        // Results keep the order of the entries, which the caller relies on. An id that occurs
        // twice in one batch gives Stored, then Duplicate, as the second insert sees the first.
        added.push_back(AddLocked(kind, entry.eventId, entry.body));
        if (added.back() == Added::Failed) {
            // Undoes the entries already inserted and their notes in duplicates as well.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return std::nullopt;
        }
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "devserver: storing a batch failed: %s\n", sqlite3_errmsg(m_db));
        // A commit that fails because the database is busy leaves the transaction open, and the
        // next BEGIN would then fail.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return added;
}

// The caller must hold m_lock: the mutex is not recursive, and the change count belongs to the
// connection, so no other insert may come between.
EventStore::Added EventStore::AddLocked(const std::string& kind, const std::string& eventId, const std::string& body) {
    Statement insert(m_db, "INSERT OR IGNORE INTO events (kind, event_id, body) VALUES (?1, ?2, ?3)");
    insert.Bind(1, kind);
    insert.Bind(2, eventId);
    insert.Bind(3, body);
    if (sqlite3_step(insert.handle) != SQLITE_DONE) {
        std::fprintf(stderr, "devserver: storing an event failed: %s\n", sqlite3_errmsg(m_db));
        return Added::Failed;
    }
    // An ignored clash also ends in SQLITE_DONE; only the count tells them apart, 1 for a new row
    // and 0 for a known one. It has to be read before the note below changes it.
    if (sqlite3_changes(m_db) > 0)
        return Added::Stored;
    Statement note(m_db, "INSERT INTO duplicates (kind, event_id) VALUES (?1, ?2)");
    note.Bind(1, kind);
    note.Bind(2, eventId);
    sqlite3_step(note.handle); // only a record: the event itself is stored already
    return Added::Duplicate;
}

nlohmann::json EventStore::List(const std::string& kind) const {
    std::lock_guard<std::mutex> guard(m_lock);
    auto list = nlohmann::json::array();
    if (!m_db)
        return list;
    Statement select(m_db, "SELECT kind, event_id, body, received_at FROM events "
                           "WHERE ?1 = '' OR kind = ?1 ORDER BY row");
    select.Bind(1, kind);
    // The body was stored as text and is parsed again, so it nests in the answer as JSON and not
    // as a quoted string.
    while (sqlite3_step(select.handle) == SQLITE_ROW)
        list.push_back({{"kind", select.Text(0)},
                        {"event_id", select.Text(1)},
                        {"event", Engine::JsonText::Parse(select.Text(2))},
                        {"received_at", select.Text(3)}});
    return list;
}

} // namespace DevServer
