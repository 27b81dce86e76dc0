/*
 * Follows analytics events from the MXAnalytics calls through the two persistent queues to the
 * backend. Events go to the analytics service with blanks turned into underscores, and to the
 * publisher's own tracking with their text unchanged. Tests that set an empty address read the
 * events straight from the queue; the others start a server and read back what it stored. Modules
 * become ready and posts go out only while the test steps frames, so StartAnalytics is followed by
 * a few steps before anything is checked.
 */
#include "DevServerFixture.h"
#include "ModuleHelpers.h"
#include "QueueHelpers.h"

#include "publisher/analytics/MXAPIManager.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/analytics/MXAnalyticsManager.h"
#include "publisher/analytics/MXEventQueue.h"
#include "publisher/analytics/MXGameAnalytics.h"
#include "publisher/core/MXMain.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"

#include <set>

using namespace Moxitune;
using Analytics::AdAction;
using Analytics::AdType;
using Analytics::LevelStatus;

class MXAnalyticsTest : public DevServerFixture {
protected:
    void StartAnalytics() {
        CreateModules<MXMain, MXRemoteConfigManager, MXAnalyticsManager, MXGameAnalytics, MXAPIManager>();
    }
    // Valid only after StartAnalytics, and the reference belongs to the current world: after
    // NewWorld it has to be fetched again.
    MXEventQueue& Queue() { return *MXGameAnalytics::Instance()->queue(); }
    // Returns copies in queue order, so the checks can go by index and aren't disturbed by later
    // events.
    std::vector<nlohmann::json> Queued(const std::string& category) {
        std::vector<nlohmann::json> found;
        for (const auto& event : Queue().events())
            if (event["category"] == category)
                found.push_back(event);
        return found;
    }
};

TEST_F(MXAnalyticsTest, NamesWithBlanksReachTheServiceWithUnderscores) {
    // With no address to post to, the events are expected to stay in the queue, where the test can
    // read them.
    PointGameAt("");
    StartAnalytics();
    MXAnalytics::NewDesignEvent("Main menu reach", 0.0f); // raised before the modules are ready
    // This frame makes the modules ready, and the event raised before it must be handed on, not
    // lost.
    StepFrames(1);
    MXAnalytics::NewProgressionEvent(LevelStatus::Complete, "Level 12", "", -1);
    MXAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "Simulated Network", "Shop coins");
    StepFrames(1);

    bool designFound = false;
    // Searched by name, because the modules may have queued design events of their own.
    for (const auto& event : Queued("design"))
        designFound = designFound || event["name"] == "Main_menu_reach";
    EXPECT_TRUE(designFound);
    const auto progression = Queued("progression");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["progression01"], "Level_12");
    // A score of -1 means that there is none, so the field has to be left out instead of being
    // sent as -1.
    EXPECT_FALSE(progression[0].contains("score"));
    const auto ads = Queued("ads");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["ad_sdk_name"], "Simulated_Network");
    EXPECT_EQ(ads[0]["ad_placement"], "Shop_coins");
}

TEST_F(MXAnalyticsTest, StatusesAndAdKindsMapToTheServicesNames) {
    struct Action {
        AdAction action;
        const char* name;
    };
    // Dismissed and Impression have no name of their own at the service and are reported as
    // Undefined.
    for (const Action a : {Action{AdAction::Clicked, "Clicked"}, Action{AdAction::FailedShow, "FailedShow"},
                           Action{AdAction::Loaded, "Loaded"}, Action{AdAction::Request, "Request"},
                           Action{AdAction::RewardReceived, "RewardReceived"}, Action{AdAction::Show, "Show"},
                           Action{AdAction::Undefined, "Undefined"}, Action{AdAction::Dismissed, "Undefined"},
                           Action{AdAction::Impression, "Undefined"}})
        EXPECT_STREQ(MXGameAnalytics::ServiceAction(a.action), a.name);
    struct Type {
        AdType type;
        const char* name;
    };
    // AppOpen is the ad type without a counterpart, so it shares the name Undefined.
    for (const Type t : {Type{AdType::Banner, "Banner"}, Type{AdType::Interstitial, "Interstitial"},
                         Type{AdType::OfferWall, "OfferWall"}, Type{AdType::Playable, "Playable"},
                         Type{AdType::RewardedVideo, "RewardedVideo"}, Type{AdType::Video, "Video"},
                         Type{AdType::Undefined, "Undefined"}, Type{AdType::AppOpen, "Undefined"}})
        EXPECT_STREQ(MXGameAnalytics::ServiceType(t.type), t.name);

    PointGameAt("");
    StartAnalytics();
    StepFrames(1);
    MXAnalytics::NewProgressionEvent(LevelStatus::Fail, "3", "", 120);
    // A value outside the named statuses must still give a valid event; it is reported as Start.
    MXAnalytics::NewProgressionEvent(static_cast<LevelStatus>(9), "4", "", -1);
    // No frame is stepped in between: once the modules are ready, an event is queued within the
    // call that raises it.
    const auto progression = Queued("progression");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0]["status"], "Fail");
    EXPECT_EQ(progression[0]["score"], 120);
    EXPECT_EQ(progression[1]["status"], "Start");

    MXAnalytics::NewErrorEvent(Analytics::ErrorSeverity::Warning, "EarlyEnd");
    const auto errors = Queued("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["severity"], "Warning");
    EXPECT_EQ(errors[0]["message"], "EarlyEnd");
}

TEST_F(MXAnalyticsTest, EventsRaisedOfflineReachTheServerAfterARestartNoneLostNoneTwice) {
    // Also fixes the port, so the server started later in this test listens where the refused
    // posts were sent.
    PointGameAtDeadServer();
    StartAnalytics();
    StepFrames(2);
    // The number makes each name unique, so the stored events can be counted one by one.
    for (int i = 0; i < 5; ++i)
        MXAnalytics::NewDesignEvent("Offline event " + std::to_string(i), static_cast<float>(i));
    RunFor(5.0); // posts are refused all along
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning,
                             "[MX GameAnalytics] Events could not be sent (Couldn't connect to server); they stay queued"));
    // At least five, since the modules may add events of their own.
    ASSERT_GE(Queue().size(), 5u);

    // The application is closed while offline and started again once the backend is reachable.
    NewWorld();
    // The server is up before the modules are created, so they find a working address. The events
    // raised offline can only come from what the previous world saved.
    StartServer();
    StartAnalytics();
    StepFrames(2);
    MXAnalytics::NewDesignEvent("Online event", 9.0f);
    // An empty queue alone isn't enough: a post may still be under way, so both conditions have to
    // hold.
    ASSERT_TRUE(RunUntil([&] { return Queue().size() == 0 && !Queue().sending(); }, 30.0));

    const auto stored = StoredEvents("analytics");
    std::map<std::string, int> names;
    std::set<std::string> ids;
    for (const auto& row : stored) {
        // Counting by name tells both faults apart: a lost event gives 0, one stored twice gives
        // 2.
        names[row["event"].value("name", "")] += 1;
        ids.insert(row["event_id"].get<std::string>());
    }
    // Fewer distinct ids than rows would mean that some event was stored more than once.
    EXPECT_EQ(ids.size(), stored.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(names["Offline_event_" + std::to_string(i)], 1) << i;
    EXPECT_EQ(names["Online_event"], 1);
    // The publisher's own tracking got them too, in batches.
    ASSERT_TRUE(RunUntil([&] { return MXAPIManager::Instance()->queue()->size() == 0; }, 60.0));
    int tracked = 0;
    // Adds 1 for each match. The prefix has blanks, not underscores, because this endpoint gets
    // the names as they were raised.
    for (const auto& row : StoredEvents("events"))
        tracked += row["event"].value("event", "").starts_with("Offline event ");
    EXPECT_EQ(tracked, 5);
}

TEST_F(MXAnalyticsTest, AdEventsReachThePublishersTrackingEndpoint) {
    StartServer();
    StartAnalytics();
    StepFrames(2);
    MXAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "Net", "shop");
    ASSERT_TRUE(RunUntil([&] { return MXAPIManager::Instance()->queue()->size() == 0; }, 30.0));
    int shown = 0;
    // An ad event becomes one name here: action, type, network and placement, joined by colons
    // after "Ad".
    for (const auto& row : StoredEvents("events"))
        shown += row["event"].value("event", "") == "Ad:Show:RewardedVideo:Net:shop";
    EXPECT_EQ(shown, 1);
}

TEST_F(MXAnalyticsTest, TheQueueDropsItsOldestEventsPastItsBoundWithOneWarningAndOneSummary) {
    {
        MXEventQueue queue({"boundedQueue.json", "/v1/analytics/events", 3, 10, 2.0, "[Test] "});
        // With a bound of 3, the 500 events push out numbers 0 to 496, which is 497 of them, and
        // leave 497, 498 and 499.
        for (int i = 0; i < 500; ++i)
            queue.Push({{"n", i}});
        ASSERT_EQ(queue.size(), 3u);
        EXPECT_EQ(queue.events().front()["n"], 497);
        // The first drop warns and the other 496 stay quiet, so a full queue doesn't flood the
        // log.
        EXPECT_EQ(CountContaining(log, "[Test] Event queue full"), 1u);
        queue.Flush();
    }
    // The block has ended, so the first queue is gone. By now the summary with the total has been
    // added, which makes two messages.
    EXPECT_EQ(CountContaining(log, "[Test] Event queue full"), 2u);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[Test] Event queue full: dropped the 497 oldest event(s)"));
    // Opens the same file under the same bound and must find the three newest events again, still
    // in order.
    MXEventQueue reloaded({"boundedQueue.json", "/v1/analytics/events", 3, 10, 2.0, "[Test] "});
    EXPECT_EQ(reloaded.size(), 3u);
    EXPECT_EQ(reloaded.events().back()["n"], 499);
}

TEST_F(MXAnalyticsTest, TheCollectorRefusesUnsignedAndMalformedPostsAndKeepsAnEventOnce) {
    StartServer();
    // A plain client in place of the game's own code, so the test decides exactly what is signed
    // and sent.
    httplib::Client client("127.0.0.1", port);
    auto unsigned_ = client.Post("/v1/analytics/events", R"({"events":[]})", "application/json");
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 401);

    // Signs method, path, stamp and body together, so the body sent must be byte for byte the one
    // signed. The scheme is written in lower case here and in capitals in StoredEvents; the server
    // has to accept both.
    auto post = [&](const std::string& body) {
        const std::string stamp = Engine::RequestSigner::NewStamp();
        const std::string signature = Engine::RequestSigner::Sign(MXMainSettings::settings().ApiKey, "POST",
                                                                  "/v1/analytics/events", stamp, body);
        return client.Post("/v1/analytics/events", {{"Authorization", "hmac " + signature + " " + stamp}}, body,
                           "application/json");
    };
    // The header has the right form, 64 digits and a stamp, but the signature doesn't belong to
    // the body, so the answer is the same 401 as without one.
    auto tampered = client.Post("/v1/analytics/events",
                                {{"Authorization", "hmac " + std::string(64, '0') + " 7"}}, "{}", "application/json");
    EXPECT_EQ(tampered->status, 401);
    // Properly signed and valid JSON, but a list where an object is expected: the signature passes
    // and the shape is refused.
    EXPECT_EQ(post("[1,2]")->status, 400);
    // An event without an id can't be recognised when it comes again, so it is counted as unnamed
    // and not accepted.
    EXPECT_EQ(post(R"({"events":[{"name":"no id"}]})")->body,
              R"({"accepted":0,"duplicates":0,"received":[],"rejected":[],"unnamed":1})");
    // The id contains a quote and SQL text, and has to be stored as plain characters.
    const std::string event = R"({"events":[{"event_id":"a'); DROP TABLE events;--","name":"x"}]})";
    EXPECT_EQ(post(event)->status, 200);
    // The repeat is counted as a duplicate and still listed as received, so the sender learns that
    // the event has arrived.
    EXPECT_EQ(post(event)->body,
              R"({"accepted":0,"duplicates":1,"received":["a'); DROP TABLE events;--"],"rejected":[],"unnamed":0})");
    const auto stored = StoredEvents("analytics");
    // One row after two posts, with the id unchanged and the table still there.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["event_id"], "a'); DROP TABLE events;--");
}
