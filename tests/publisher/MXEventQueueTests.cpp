/*
 * Exercises the event queue from its file to the collector and back. A queue reads its file when
 * constructed, appends events and removals as lines on Flush or Pump, posts batches from Pump, and
 * lets an event go only once the collector's answer names it as received or rejected. Most tests
 * therefore build a second queue on the same file to see what a restart would find. The backend, a
 * raw server with a fixed answer, a locked database and a tiny disk supply the failures.
 */
#include "DevServerFixture.h"
#include "QueueHelpers.h"
#include "RawHttpServer.h"

#include "engine/core/JsonText.h"
#include "publisher/analytics/MXEventQueue.h"
#include "publisher/analytics/MXEventQueueFile.h"

#include <sqlite3.h>

#include <set>

#include "support/TinyDisk.h"

using namespace Moxitune;

namespace {
const char* kFile = "testQueue.json";
const char* kPath = "/v1/analytics/events";

// The prefix starts the queue's log lines, and the tests search for it. The two limits are the
// parameters because they are what the tests vary.
MXEventQueue::Options Options(std::size_t maxEvents = 100, std::size_t maxFileBytes = 0) {
    return {kFile, kPath, maxEvents, 10, 2.0, "[Test] ", maxFileBytes};
}

// Call this before constructing the queue, which reads the file in its constructor.
void WriteQueueFile(const std::string& text) {
    ASSERT_TRUE(Engine::FileIO::WriteAtomic(Engine::DataFolder::Path() / kFile, text));
}

// A set ignores order and hides duplicates, so tests that care about either also check the size.
// An id that is not text would throw here.
std::set<std::string> IdsOf(const std::deque<nlohmann::json>& events) {
    std::set<std::string> ids;
    for (const auto& event : events)
        ids.insert(event["event_id"].get<std::string>());
    return ids;
}
} // namespace

class MXEventQueueTest : public DevServerFixture {
protected:
    // Pumps until the queue has nothing in flight and nothing due, or the time is up.
    bool Drain(MXEventQueue& queue, double seconds) {
        // Pump sits inside the condition so that it is called again while time passes: that sends
        // the next batch, and repeats a failed one after its back-off.
        return RunUntil(
            [&] {
                queue.Pump();
                return queue.size() == 0 && !queue.sending();
            },
            seconds);
    }
};

TEST_F(MXEventQueueTest, AnUnusableEntryOfTheFileIsDroppedAndLoggedAndTheOthersStay) {
    // The bad entry is placed between these two, so a reader that stopped at it would lose good-2
    // and one that discarded what came before would lose good-1.
    const std::string good1 = R"({"event_id":"good-1","n":1})";
    const std::string good2 = R"({"event_id":"good-2","n":2})";
    const struct {
        const char* name;
        std::string entry;
        bool validJson = true; // else one bad entry spoils an older one-array file as a whole
    } cases[] = {
        {"id is a number", R"({"event_id":42})"},
        {"id is null", R"({"event_id":null})"},
        {"id is missing", R"({"name":"x"})"},
        {"id is an array", R"({"event_id":["a"]})"},
        {"id is an object", R"({"event_id":{"a":1}})"},
        {"id is a boolean", R"({"event_id":true})"},
        {"id is empty", R"({"event_id":""})"},
        {"id is too long", R"({"event_id":")" + std::string(200, 'x') + R"("})"},
        {"entry is a number", "7"},
        {"entry is a text", R"("event")"},
        {"entry is an array", R"([{"event_id":"in-array"}])"},
        {"entry is not JSON", R"({"event_id":"half)", false},
        {"entry nests too deep", R"({"event_id":"deep","x":)" + std::string(80000, '[') + std::string(80000, ']') + "}",
         false},
        {"removal lists are not texts", R"({"removed":[1,null,{}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // As lines of the current form, and as entries of the older one-array form.
        std::vector<std::string> files{good1 + "\n" + c.entry + "\n" + good2 + "\n"};
        if (c.validJson)
            files.push_back("[" + good1 + "," + c.entry + "," + good2 + "]");
        for (const std::string& text : files) {
            WriteQueueFile(text);
            MXEventQueue queue(Options());
            EXPECT_EQ(IdsOf(queue.events()), (std::set<std::string>{"good-1", "good-2"}));
            // A removal line is bookkeeping and not an event, so no count of dropped entries is
            // expected for it. The case is recognised by the start of its name.
            if (!std::string(c.name).starts_with("removal"))
                EXPECT_EQ(CountContaining(log, "[Test] Dropped 1 unreadable entry of the event queue file"), 1u);
            log.Clear();
            // What was kept is written back in the current form, and reads the same.
            MXEventQueue reloaded(Options());
            EXPECT_EQ(IdsOf(reloaded.events()), (std::set<std::string>{"good-1", "good-2"}));
            EXPECT_EQ(LinesOf(kFile), 2u);
        }
    }
}

TEST_F(MXEventQueueTest, AFileCutShortByAKillLosesOnlyItsTornLine) {
    // Read in order, the lines store "a", remove "a" and store "b"; the last one breaks off inside
    // its text and has no line end. That leaves only "b". The event pushed next must start on a
    // line of its own, which gives the 2 events of the reload.
    WriteQueueFile(R"({"event_id":"a"})" "\n" R"({"removed":["a"]})" "\n" R"({"event_id":"b"})" "\n" R"({"event_id":"c)");
    MXEventQueue queue(Options());
    EXPECT_EQ(IdsOf(queue.events()), (std::set<std::string>{"b"}));
    queue.Push({{"n", 1}});
    queue.Flush();
    MXEventQueue reloaded(Options());
    EXPECT_EQ(reloaded.size(), 2u); // the new line did not join the torn one
}

TEST_F(MXEventQueueTest, AnOversizeFileIsReadFromItsNewestEndOnly) {
    std::string text;
    // A line with a four-digit number takes 132 bytes, so the file is about 260 KB and its last
    // 16384 bytes hold some 124 whole lines. The limit of 50 events then cuts these to id-1950 up
    // to id-1999.
    for (int i = 0; i < 2000; ++i)
        text += nlohmann::json{{"event_id", "id-" + std::to_string(i)}, {"pad", std::string(100, 'p')}}.dump() + "\n";
    WriteQueueFile(text);
    MXEventQueue queue(Options(50, 16 * 1024));
    EXPECT_TRUE(CountContaining(log, "[Test] The event queue file is larger than 16384 bytes; only its newest events are read"));
    ASSERT_EQ(queue.size(), 50u);
    EXPECT_EQ(queue.events().back()["event_id"], "id-1999");
    EXPECT_EQ(queue.events().front()["event_id"], "id-1950");
    // Loading also shrinks the file: 50 events of 132 bytes are 6600 bytes.
    EXPECT_LT(std::filesystem::file_size(Engine::DataFolder::Path() / kFile), 16u * 1024u);
}

TEST_F(MXEventQueueTest, TheFileGrowsByWhatChangedAndStaysBoundedByItsLiveEvents) {
    MXEventQueue queue(Options(5));
    queue.Push({{"n", 0}});
    queue.Flush();
    const auto firstSize = std::filesystem::file_size(Engine::DataFolder::Path() / kFile);
    queue.Push({{"n", 1}});
    queue.Flush();
    const auto secondSize = std::filesystem::file_size(Engine::DataFolder::Path() / kFile);
    EXPECT_LT(secondSize, 2 * firstSize + 8); // one line more, not the whole queue again
    std::size_t mostLines = 0;
    // The line count is sampled after each write, so a peak between two rewrites of the file is
    // caught and not just the final size.
    for (int i = 0; i < 3000; ++i) {
        queue.Push({{"n", i}});
        queue.Flush();
        mostLines = std::max(mostLines, LinesOf(kFile));
    }
    // The bound is 10 + 256 + 2 = 268 lines for 3002 pushes, which holds only if the file is
    // rewritten from its live events along the way.
    EXPECT_LE(mostLines, 2u * 5u + 256u + 2u);
    MXEventQueue reloaded(Options(5));
    ASSERT_EQ(reloaded.size(), 5u);
    EXPECT_EQ(reloaded.events().back()["n"], 2999);
}

TEST_F(MXEventQueueTest, OneMalformedEventInABatchIsRejectedAloneAndTheOthersAreStored) {
    StartServer();
    MXEventQueue queue(Options());
    queue.Push({{"name", "first"}});
    queue.Push({{"name", "oversize"}, {"pad", std::string(20 * 1024, 'x')}});
    queue.Push({{"name", "third"}});
    // Taken before draining, because a refused event leaves the queue as well and its id could not
    // be read afterwards.
    const std::string oversizeId = queue.events()[1]["event_id"];
    ASSERT_TRUE(Drain(queue, 10.0));
    std::set<std::string> names;
    for (const auto& row : StoredEvents("analytics"))
        names.insert(row["event"].value("name", ""));
    EXPECT_EQ(names, (std::set<std::string>{"first", "third"}));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "[Test] The collector refused 1 malformed event(s); they are dropped: " + oversizeId));
}

TEST_F(MXEventQueueTest, EventsTheCollectorDoesNotNameStayQueued) {
    MXEventQueue queue(Options());
    for (int i = 0; i < 3; ++i)
        queue.Push({{"n", i}});
    const std::string first = queue.events()[0]["event_id"], second = queue.events()[1]["event_id"];
    // The answer names the first event as received and the second as rejected, and says nothing of
    // the third. Both named ones leave the queue. The ids are made by Push, so the answer can only
    // be built after it.
    const std::string body = nlohmann::json{{"received", {first}}, {"rejected", {second}}}.dump();
    RawHttpServer collector("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    PointGameAt(collector.url());
    // A single Pump and not Drain: the unnamed event stays, so the queue would never become empty
    // against this fixed answer.
    queue.Pump();
    ASSERT_TRUE(RunUntil([&] { return !queue.sending(); }, 10.0));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.events()[0]["n"], 2);
}

TEST_F(MXEventQueueTest, ALockedStoreAnswers503AndTheEventsStayUntilItWorksAgain) {
    // A file instead of the in-memory store, so that a second connection can lock it. It must be
    // set before StartServer copies it into the options.
    eventStore = Engine::DataFolder::Path() / "events.sqlite";
    StartServer();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(eventStore.c_str(), &other), SQLITE_OK);
    // The exclusive transaction keeps the backend from writing until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    MXEventQueue queue(Options());
    queue.Push({{"name", "kept"}});
    queue.Pump();
    ASSERT_TRUE(RunUntil([&] { return !queue.sending(); }, 10.0));
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_TRUE(CountContaining(log, "503"));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(Drain(queue, 30.0)); // after the back-off
    const auto stored = StoredEvents("analytics");
    // One row shows that the refused attempt left nothing behind and the retry stored the event
    // once.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["event"]["name"], "kept");
}

TEST_F(MXEventQueueTest, ABatchInFlightWhenTheGameIsKilledIsStoredOnceAfterTheRestart) {
    StartServer();
    std::set<std::string> written;
    {
        MXEventQueue queue(Options());
        for (int i = 0; i < 5; ++i)
            queue.Push({{"n", i}});
        written = IdsOf(queue.events());
        queue.Pump(); // written and posted
    } // the game dies before it reads the answer
    WaitForHttp(); // the post itself goes through: the collector stores the batch
    ASSERT_EQ(StoredEvents("analytics").size(), 5u);
    NewWorld();
    PointGameAt(server->url());
    MXEventQueue restarted(Options());
    EXPECT_EQ(IdsOf(restarted.events()), written); // nothing was confirmed: all are sent again
    ASSERT_TRUE(Drain(restarted, 10.0));
    const auto stored = StoredEvents("analytics");
    std::set<std::string> storedIds;
    for (const auto& row : stored)
        storedIds.insert(row["event_id"].get<std::string>());
    // The collector was sent 5 events twice, 10 in all, and holds 5 rows: it recognises a repeated
    // event by its event_id. That is what makes it harmless to send again whatever was not
    // confirmed.
    EXPECT_EQ(stored.size(), 5u);
    EXPECT_EQ(storedIds, written);
}

// On a 64 KB disk the queue files never take the space the save needs: a queue writes only while
// the disk keeps its last space free, gives its file's space back when the disk fills, and keeps
// its events in memory meanwhile, saying so once rather than on every frame.
TEST_F(MXEventQueueTest, OnANearlyFullDiskTheQueueLeavesTheSaveItsSpace) {
    const auto home = Engine::DataFolder::Path();
    TinyDisk disk(home.parent_path() / (home.filename().string() + "-tiny"));
    SKIP_WITHOUT_TINY_DISK(disk);
    Engine::DataFolder::SetPath(disk.path());
    // Puts the data folder back however the test ends, even when an assertion returns early. It is
    // declared after the disk and so destroyed before it, while the queue in the inner block is
    // gone before either.
    struct Restore {
        std::filesystem::path home;
        ~Restore() { Engine::DataFolder::SetPath(home); }
    } restore{home};
    const std::string save(1600, 's');

    disk.FillLeaving(52 * 1024);
    {
        MXEventQueue queue(Options(2000));
        // 2000 events of more than 200 bytes need over 400,000 bytes, far more than the 52 KB left
        // free, so the queue must run into the limit. Flushing at every tenth event makes 200
        // attempts, for which at most two log lines are accepted.
        for (int i = 0; i < 2000; ++i) {
            queue.Push({{"n", i}, {"pad", std::string(200, 'p')}});
            if (i % 10 == 0)
                queue.Flush(); // as many writes as frames of a long session
        }
        EXPECT_EQ(queue.size(), 2000u) << "every event is kept in memory";
        EXPECT_TRUE(Engine::FileIO::WriteAtomic(disk.path() / "product.sav", save)) << "the save found its space";
        EXPECT_LE(CountContaining(log, "[Test] The event queue could not be saved"), 2u);

        // Something else fills the disk: the queue gives its file's space back to the save.
        disk.FillLeaving(0);
        // The queue is already at its limit of 2000, so this event pushes out the oldest and the
        // size stays the same.
        queue.Push({{"n", 2000}});
        queue.Flush();
        EXPECT_FALSE(std::filesystem::exists(disk.path() / kFile));
        EXPECT_TRUE(Engine::FileIO::WriteAtomic(disk.path() / "product.sav", save + "s"));
        EXPECT_EQ(queue.size(), 2000u);
        // Cleared just before the block ends, so the line counted below can only come from the
        // queue's destructor.
        log.Clear();
    }
    EXPECT_EQ(CountContaining(log, "event(s) were kept in memory only"), 1u) << "one summary at the end";
}

TEST(JsonTextTest, NestingIsCountedOutsideStringsOnly) {
    // The object is level 1 and the two arrays around the 1 are levels 2 and 3, which just fits.
    // The eight brackets inside the text do not count.
    EXPECT_TRUE(Engine::JsonText::NestingWithin(R"({"a":"[[[[[[[[","b":[[1]]})", 3));
    EXPECT_FALSE(Engine::JsonText::NestingWithin("[[[[1]]]]", 3));
    // The escaped quote does not end the text, so the brackets after it are still inside and the
    // depth is 1.
    EXPECT_TRUE(Engine::JsonText::NestingWithin(R"(["\"[[[[["])", 1));
    // Nesting this deep comes back as a discarded value instead of exhausting the stack.
    EXPECT_TRUE(Engine::JsonText::Parse(std::string(100000, '[') + std::string(100000, ']')).is_discarded());
    EXPECT_EQ(Engine::JsonText::Parse(R"({"a":[1,2]})")["a"][1], 2);
}
