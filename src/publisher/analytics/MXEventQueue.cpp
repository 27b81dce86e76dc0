/*
 * Keeps events in a deque and mirrors that deque in an append-only file, so m_events is the
 * authority and the file can be rebuilt from it at any moment. Push and Remove change the deque
 * and add matching lines to m_unsaved; Save appends those lines, or has Rewrite replace the whole
 * file when it has grown too long or a write has failed. Pump drives this once per frame and then
 * posts the oldest events, one batch at a time. Events leave the deque only once Answered or
 * Failed settles their batch, or when Push overflows the bound.
 */
#include "publisher/analytics/MXEventQueue.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "publisher/analytics/MXEventQueueFile.h"
#include "publisher/core/MXDevice.h"
#include "publisher/core/MXPublisherApi.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>

namespace Moxitune {

namespace {
constexpr double kLongestRetry = 60.0;
// Used only to size the default file budget, not to limit an event: 100 events give 409,600 bytes,
// and from 128 events upward the 512 KB cap decides.
constexpr std::size_t kBytesPerEvent = 4096;
// The file is rewritten once it holds this many records more than twice the live events, so
// rewrites cost the same per event whatever the queue's length.
constexpr std::size_t kRewriteSlack = 256;
// However often the disk runs out of space, a file keeps room for its newest few events.
constexpr std::size_t kSmallestFileBudget = 4 * 1024;
constexpr std::size_t kDefaultFileBudget = 512 * 1024;

// Anything but an array gives an empty list and entries that are not text are skipped, so an oddly
// shaped answer from the collector cannot throw here.
std::vector<std::string> Texts(const nlohmann::json& list) {
    std::vector<std::string> texts;
    if (list.is_array())
        for (const auto& item : list)
            if (item.is_string())
                texts.push_back(item.get<std::string>());
    return texts;
}
} // namespace

MXEventQueue::MXEventQueue(Options options)
    : m_options(std::move(options)), m_batchLimit(std::max<std::size_t>(m_options.batchSize, 1)) {
    // At least one event must fit, or Push would drop the very event it has just added. This and
    // the budget must be settled before Load, which uses both.
    m_options.maxEvents = std::max<std::size_t>(m_options.maxEvents, 1);
    m_fileBudget = MaxFileBytes();
    Load();
}

MXEventQueue::~MXEventQueue() {
    // Must come before the members go: callbacks still held by the HTTP client share this pointer
    // and check it for null. It is unset when nothing was ever sent.
    if (m_alive)
        *m_alive = nullptr;
    EndDrops();
    Flush();
    if (m_writeRetry.failing())
        Engine::Log::Warning(m_options.logPrefix + "The event queue could not be saved " +
                             std::to_string(m_writeRetry.failures()) + " time(s) in a row; " +
                             std::to_string(m_events.size()) + " event(s) were kept in memory only");
}

std::filesystem::path MXEventQueue::FilePath() const { return Engine::DataFolder::Path() / m_options.fileName; }

std::size_t MXEventQueue::MaxFileBytes() const {
    return m_options.maxFileBytes > 0 ? m_options.maxFileBytes
                                      : std::min(m_options.maxEvents * kBytesPerEvent, kDefaultFileBudget);
}

// Unscaled time keeps the retry delays independent of the game's time scale. Without a world the
// clock reads 0, which is also the initial m_nextAttempt, so a first send counts as due.
double MXEventQueue::Now() const {
    return Engine::World::HasCurrent() ? Engine::World::Current().time().unscaledTime : 0.0;
}

void MXEventQueue::Load() {
    const auto path = FilePath();
    bool truncated = false;
    const auto text = Engine::FileIO::ReadTail(path, MaxFileBytes(), truncated);
    if (!text)
        return;
    if (truncated)
        Engine::Log::Error(m_options.logPrefix + "The event queue file is larger than " +
                           std::to_string(MaxFileBytes()) + " bytes; only its newest events are read");
    auto contents = MXEventQueueFile::Parse(*text, m_options.maxEvents);
    if (contents.unreadable > 0)
        Engine::Log::Warning(m_options.logPrefix + "Dropped " + std::to_string(contents.unreadable) +
                             " unreadable entr" + (contents.unreadable == 1 ? "y" : "ies") +
                             " of the event queue file; the other events stay queued");
    if (contents.overflow > 0)
        Engine::Log::Warning(m_options.logPrefix + "The event queue file holds more than " +
                             std::to_string(m_options.maxEvents) + " events; the " +
                             std::to_string(contents.overflow) + " oldest are dropped");
    if (contents.events.empty() && contents.unreadable > 0) {
        // Nothing usable: keep the file for a look rather than overwrite it.
        Engine::Log::Error(m_options.logPrefix + "The event queue file is unreadable; it is set aside");
        std::error_code ignored;
        // The error_code overload keeps a failed rename from throwing. Returning here leaves the
        // queue empty and the record and byte counts at zero.
        std::filesystem::rename(path, path.string() + ".unreadable", ignored);
        return;
    }
    m_events = std::move(contents.events);
    m_fileRecords = contents.records;
    m_fileBytes = text->size();
    // A file that is not exactly its live events in the current form starts clean.
    if (truncated || contents.olderForm || contents.tornEnd || contents.records != m_events.size())
        Rewrite();
}

// The newest events that fit the file's budget; older ones wait in memory only.
void MXEventQueue::Rewrite() {
    // Walks from the newest event back and stops at the first that does not fit, so what is
    // written is an unbroken run of the newest events. The lines are then joined in reverse to put
    // the oldest first again.
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    for (auto event = m_events.rbegin(); event != m_events.rend(); ++event) {
        std::string line = MXEventQueueFile::EventLine(*event);
        if (bytes + line.size() > m_fileBudget)
            break;
        bytes += line.size();
        lines.push_back(std::move(line));
    }
    std::string all;
    all.reserve(bytes);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        all += *line;
    // m_events already reflects the pending lines, so appending them after a rewrite would record
    // them twice. Both resets come before the writes below because WriteFailed sets m_rewriteDue
    // again.
    m_unsaved.clear();
    m_rewriteDue = false;
    if (!Engine::FileIO::LeavesRoomForEssentials(FilePath(), all.size())) {
        WriteFailed(NEARLY_FULL, ENOSPC);
        return;
    }
    std::string error;
    int errorNumber = 0;
    if (!Engine::FileIO::WriteAtomic(FilePath(), all, &error, &errorNumber)) {
        WriteFailed(error, errorNumber);
        return;
    }
    m_fileRecords = lines.size();
    m_fileBytes = all.size();
    WriteSucceeded();
}

void MXEventQueue::Flush() { Save(true); }

void MXEventQueue::Save(bool evenWhileBackingOff) {
    if (!evenWhileBackingOff && !m_writeRetry.Due(Now()))
        return; // the events wait in memory
    // With 100 live events the file is rewritten once it passes 456 records; with none, once it
    // passes 256. Pending bytes count towards the budget, so the check comes before the append
    // that would exceed it.
    if (m_rewriteDue || m_fileRecords > 2 * m_events.size() + kRewriteSlack ||
        m_fileBytes + m_unsaved.size() > m_fileBudget) {
        Rewrite();
        return;
    }
    if (m_unsaved.empty())
        return;
    if (!Engine::FileIO::LeavesRoomForEssentials(FilePath(), m_unsaved.size())) {
        WriteFailed(NEARLY_FULL, ENOSPC);
        return;
    }
    std::string error;
    int errorNumber = 0;
    if (!Engine::FileIO::Append(FilePath(), m_unsaved, &error, &errorNumber)) {
        WriteFailed(error, errorNumber);
        return;
    }
    // Only the bytes are added here: Push and Remove counted their records when they queued the
    // lines.
    m_fileBytes += m_unsaved.size();
    m_unsaved.clear();
    WriteSucceeded();
}

// The events stay in memory and saving is tried again later, less often each time. Lacking
// space, the file gives its space back to the save and is kept smaller from then on.
void MXEventQueue::WriteFailed(const std::string& cause, int errorNumber) {
    // A failed append may have left part of its text behind, so the next save rebuilds the file
    // from m_events instead of appending. That makes the pending lines needless.
    m_rewriteDue = true;
    m_unsaved.clear();
    if (errorNumber == ENOSPC || errorNumber == EDQUOT) {
        // The smaller budget lasts for the life of this queue, even after saving works again: 512
        // KB becomes 256 KB, then 128 KB, and reaches the 4 KB floor after seven failures.
        m_fileBudget = std::max(m_fileBudget / 2, kSmallestFileBudget);
        std::error_code ignored;
        std::filesystem::remove(FilePath(), ignored);
        m_fileRecords = 0;
        m_fileBytes = 0;
    }
    m_writeRetry.Failed(Now());
    if (cause != m_loggedCause) {
        m_loggedCause = cause;
        Engine::Log::Error(m_options.logPrefix + "The event queue could not be saved (" + cause +
                           "); its events stay in memory and saving is retried, less often each time");
    }
}

void MXEventQueue::WriteSucceeded() {
    if (const int failures = m_writeRetry.Succeeded())
        Engine::Log::Info(m_options.logPrefix + "The event queue is saved again after " + std::to_string(failures) +
                          " failed attempt(s)");
    m_loggedCause.clear();
}

// Anything but an object is ignored, and an "event_id" the caller set is overwritten. The size is
// checked after stamping, on the line as it would stand in the file.
void MXEventQueue::Push(nlohmann::json event) {
    if (!event.is_object())
        return;
    event["event_id"] = MXDevice::NewIdentifier();
    std::string line = MXEventQueueFile::EventLine(event);
    if (line.size() > MXEventQueueFile::MAX_LINE_BYTES) {
        Engine::Log::Error(m_options.logPrefix + "An event of " + std::to_string(line.size()) +
                           " bytes is too large to queue; it is dropped");
        return;
    }
    m_unsaved += line;
    ++m_fileRecords;
    m_events.push_back(std::move(event));
    std::vector<std::string> dropped;
    // With a bound of 1000, the 1001st event pushes out the first, adding two records: the event
    // and the removal. The dropped event may belong to the batch in flight; Remove copes with ids
    // that are already gone.
    while (m_events.size() > m_options.maxEvents) {
        dropped.push_back(m_events.front()["event_id"].get<std::string>());
        m_events.pop_front();
    }
    if (!dropped.empty()) {
        m_unsaved += MXEventQueueFile::RemovedLine(dropped);
        ++m_fileRecords;
        NoteDrops(dropped.size());
    }
}

void MXEventQueue::NoteDrops(std::size_t dropped) {
    if (m_droppedWhileFull == 0)
        Engine::Log::Warning(m_options.logPrefix + "Event queue full at " + std::to_string(m_options.maxEvents) +
                             " events: the oldest are dropped until it drains");
    m_droppedWhileFull += dropped;
}

void MXEventQueue::EndDrops() {
    if (m_droppedWhileFull == 0)
        return;
    Engine::Log::Warning(m_options.logPrefix + "Event queue full: dropped the " +
                         std::to_string(m_droppedWhileFull) + " oldest event(s)");
    m_droppedWhileFull = 0;
}

void MXEventQueue::Remove(const std::vector<std::string>& ids) {
    if (ids.empty())
        return;
    const std::set<std::string> gone(ids.begin(), ids.end());
    const auto before = m_events.size();
    // get_ref throws if the id is not text, so nothing may enter m_events without a text
    // "event_id".
    std::erase_if(m_events, [&](const nlohmann::json& event) {
        return gone.contains(event["event_id"].get_ref<const std::string&>());
    });
    if (m_events.size() == before)
        return;
    m_unsaved += MXEventQueueFile::RemovedLine(ids);
    ++m_fileRecords;
    if (m_events.size() < m_options.maxEvents)
        EndDrops();
}

void MXEventQueue::Pump() {
    // Saving comes before the early returns, so events reach the disk even while offline, waiting
    // for a retry or with a batch in flight.
    Save(false);
    if (m_inFlight || m_events.empty() || Now() < m_nextAttempt)
        return;
    const std::string url = MXPublisherApi::Url(m_options.path);
    if (url.empty() || !Engine::Reachability::IsReachable(url))
        return;
    Send();
}

void MXEventQueue::Send() {
    const std::size_t count = std::min(m_batchLimit, m_events.size());
    nlohmann::json batch = nlohmann::json::array();
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < count; ++i) {
        batch.push_back(m_events[i]);
        ids.push_back(m_events[i]["event_id"].get<std::string>());
    }
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on it.
    const std::string body =
        nlohmann::json{{"events", batch}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto request = MXPublisherApi::Request("POST", MXPublisherApi::Url(m_options.path), body);
    request.headers.emplace_back("User-Agent", MXDevice::Model());
    // Set before the request is handed over, so that an answer arriving during that call is not
    // overwritten. It also keeps Pump from starting a second batch, which is why one m_alive is
    // enough.
    m_inFlight = true;
    // The queue may be gone (its module destroyed) when the answer comes.
    auto alive = std::make_shared<MXEventQueue*>(this);
    m_alive = alive;
    Engine::HttpClient::Current().Send(
        std::move(request),
        [alive, ids](const Engine::HttpResponse& response) {
            if (*alive)
                (*alive)->Answered(response.body, ids);
        },
        [alive, ids](const Engine::HttpFailure& failure) {
            if (*alive)
                (*alive)->Failed(failure.status, failure.message, ids);
        });
}

// The collector names what it took ("received", stored now or before) and what it never will
// ("rejected"); what it does not name stays for the next batch. An answer naming neither took all.
void MXEventQueue::Answered(const std::string& body, const std::vector<std::string>& ids) {
    m_inFlight = false;
    m_failures = 0;
    m_batchLimit = std::max<std::size_t>(m_options.batchSize, 1);
    const auto answer = Engine::JsonText::Parse(body);
    // The value calls below throw on anything but an object, so they are reached only after this
    // check.
    const bool names = answer.is_object() && (answer.contains("received") || answer.contains("rejected"));
    if (!names) {
        Remove(ids);
        return;
    }
    // Ids outside the batch are ignored, so an answer can remove only events that were sent with
    // it.
    const std::set<std::string> batch(ids.begin(), ids.end());
    std::vector<std::string> gone, rejected;
    for (const auto& id : Texts(answer.value("received", nlohmann::json())))
        if (batch.contains(id))
            gone.push_back(id);
    for (const auto& id : Texts(answer.value("rejected", nlohmann::json())))
        if (batch.contains(id)) {
            gone.push_back(id);
            rejected.push_back(id);
        }
    if (!rejected.empty()) {
        std::string list;
        for (const auto& id : rejected)
            list += (list.empty() ? "" : ", ") + id;
        Engine::Log::Error(m_options.logPrefix + "The collector refused " + std::to_string(rejected.size()) +
                           " malformed event(s); they are dropped: " + list);
    }
    Remove(gone);
}

void MXEventQueue::Failed(long status, const std::string& message, const std::vector<std::string>& ids) {
    m_inFlight = false;
    if (status == 400 || status == 413) {
        // Refused as a whole: halve the batch until the one the collector will never take is alone.
        if (ids.size() > 1) {
            // A batch of 50 shrinks to 25, 12, 6, 3 and then 1. No wait is set, so the next Pump
            // may send the smaller batch, and the limit stays low until Answered restores it.
            m_batchLimit = ids.size() / 2;
            return;
        }
        Engine::Log::Error(m_options.logPrefix + "The collector refused an event as malformed (" + message +
                           "); it is dropped: " + (ids.empty() ? std::string() : ids.front()));
        Remove(ids);
        return;
    }
    if (m_failures == 0)
        Engine::Log::Warning(m_options.logPrefix + "Events could not be sent (" + message + "); they stay queued");
    // With the default 2 seconds the waits are 2, 4, 8, 16 and 32, then 60 because 64 exceeds the
    // longest retry. The exponent uses the count before this failure is added.
    m_nextAttempt = Now() + std::min(m_options.retrySeconds * static_cast<double>(1u << std::min(m_failures, 5)),
                                     kLongestRetry);
    m_failures = std::min(m_failures + 1, 30);
}

} // namespace Moxitune
