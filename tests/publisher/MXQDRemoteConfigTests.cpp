/*
 * Plays whole application runs of the remote configuration and checks which values, cache and A/B
 * test each leaves behind. ServeResponse decides what the backend answers, StartRun builds a fresh
 * world at a chosen instant and runs it until the manager reports, and the cache file carries the
 * state from one run to the next. A second StartRun therefore stands for the same player coming
 * back later. Raw servers replace the backend where the answer must be broken or slow.
 */
#include "support/TestListeners.h"
#include "DevServerFixture.h"
#include "ModuleHelpers.h"
#include "QueueHelpers.h"
#include "RawHttpServer.h"

#include "engine/core/WallClock.h"
#include "engine/platform/Device.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXInvariantDate.h"
#include "publisher/core/MXMain.h"
#include "publisher/remoteconfig/Cache.h"
#include "publisher/remoteconfig/MXQDRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"

using namespace Moxitune;
using Json = nlohmann::ordered_json;

namespace {
// With the offset of zero that StartRun sets, this is also the local time that ends up in the
// cache.
const auto kFirstRun = *Engine::ParseIso8601("2026-12-01T10:00:00Z");

// The name is the key under which the entry is cached; the params are the values it sets.
Json ConfigEntry(const Json& params) {
    return {{"type", "CONFIG"}, {"name", "GameplayConfig"}, {"params", params}};
}

// A running test that puts the player in cohort B, sets OpponentSpeed to 1 and matures after 3
// days. The cohort event built from its id and name is "RemoteConfigCohort:42:SpeedTest".
Json AbTestEntry(const std::string& status = "RUNNING") {
    return {{"type", "ABTEST"},        {"id", "42"},
            {"name", "SpeedTest"},     {"startTs", "11/01/2026 00:00:00"},
            {"endTs", ""},             {"maturationTime", 3},
            {"cohort", "B"},           {"app_id", "cornhole-dev"},
            {"os", "android"},         {"build", "0.1.0"},
            {"status", status},        {"quality", ""},
            {"lastUpdateUserId", "qa"}, {"updateTime", ""},
            {"param_name", "OpponentSpeed"}, {"param_value", 1}};
}
} // namespace

class MXQDRemoteConfigTest : public DevServerFixture {
protected:
    struct Run {
        // Empty when no report came within the 6 seconds StartRun waits, which differs from a
        // reported failure.
        std::optional<bool> reported; // the manager's OnInitialized
        std::vector<std::string> designEvents;
    };

    // One application run of the remote-configuration branch of the tree at the given instant.
    Run StartRun(Engine::WallClock::TimePoint now) {
        // Only the world is replaced. The cache file stays, which is what makes the next call a
        // later run of the same player.
        NewWorld();
        world->wallClock().SetUtcOffset(std::chrono::seconds(0));
        world->wallClock().SetNow(now, 0.0);
        CreateModules<MXMain, MXRemoteConfigManager, MXQDRemoteConfig>();
        Run run;
        TestSupport::KeepForTest(MXRemoteConfig::Callbacks().OnInitialized.Add([this](bool success) { m_reported = success; }));
        // The members still hold the previous run's results, and without the reset the wait below
        // would end at once. No frame has run since the modules were created, so no report can be
        // lost.
        m_reported.reset();
        m_events.clear();
        TestSupport::KeepForTest(MXAnalytics::Callbacks().OnSendDesignEventSimple.Add(
            [this](std::string id, float) { m_events.push_back(id); }));
        // An EXPECT, because the fatal form returns without a value and cannot be used in a
        // function that returns a Run.
        EXPECT_TRUE(RunUntil([this] { return m_reported.has_value(); }, 6.0));
        run.reported = m_reported;
        run.designEvents = m_events;
        return run;
    }

    // The answer is keyed by application id. A test may call this while the server runs: the next
    // request gets the new entries.
    void ServeResponse(const Json& entries) { WriteConfigurations({{"cornhole-dev", entries}}); }

    // Needs an existing cache file, as the result of the read is dereferenced unchecked.
    static Json CacheRoot() { return Json::parse(*Engine::FileIO::ReadAll(Cache::Path())); }
    static int Count(const std::vector<std::string>& events, const std::string& id) {
        return static_cast<int>(std::count(events.begin(), events.end(), id));
    }

    // Members and not locals of StartRun, since the listeners that write to them stay connected
    // after it has returned.
    std::optional<bool> m_reported;
    std::vector<std::string> m_events;
};

TEST_F(MXQDRemoteConfigTest, FirstRunOfflineCreatesAnEmptyCacheAndKeepsEveryDefault) {
    for (bool deadServer : {false, true}) {
        SCOPED_TRACE(deadServer ? "dead server" : "no publisher URL");
        // The first round leaves a cache file behind, and the second must be a first run too.
        std::filesystem::remove(Cache::Path());
        if (deadServer)
            PointGameAtDeadServer();
        else
            PointGameAt("");
        const Run run = StartRun(kFirstRun);
        ASSERT_TRUE(run.reported.has_value());
        EXPECT_FALSE(*run.reported);
        EXPECT_EQ(CacheRoot(), Json({{"", Json::object()}}));
        EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 0);
        EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 0);
        EXPECT_FALSE(MXRemoteConfig::CurrentABTest().has_value());
        EXPECT_TRUE(log.Contains("[MX QD RemoteConfig] [Remote Config] Fetch KO"));
        // The event stands for an answer that arrived, so a failed fetch must not send it.
        EXPECT_EQ(Count(run.designEvents, "RemoteConfigResponseRecived"), 0);
    }
}

TEST_F(MXQDRemoteConfigTest, FirstRunOnlineJoinsTheTestAndAppliesBothEntries) {
    ServeResponse(Json::array({ConfigEntry({{"ThreeBags", 1}}), AbTestEntry()}));
    StartServer();
    const Run run = StartRun(kFirstRun);
    ASSERT_TRUE(run.reported.has_value());
    EXPECT_TRUE(*run.reported);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 1);
    EXPECT_EQ(Count(run.designEvents, "RemoteConfigCohort:42:SpeedTest"), 1);
    EXPECT_EQ(Count(run.designEvents, "RemoteConfigResponseRecived"), 1);

    // The stamp is checked without its last digit because the virtual clock has moved on a few
    // seconds by the time the answer is handled: any second from 10:00:00 to 10:00:09 passes.
    const Json cache = CacheRoot();
    ASSERT_TRUE(cache.contains("GameplayConfig"));
    ASSERT_TRUE(cache.contains("SpeedTest"));
    // Stamped with this run's local time (the server's own start date is replaced).
    EXPECT_TRUE(cache["SpeedTest"]["startTs"].get<std::string>().starts_with("12/01/2026 10:00:0"))
        << cache["SpeedTest"]["startTs"];
    ASSERT_TRUE(MXRemoteConfig::CurrentABTest().has_value());
    EXPECT_EQ(MXRemoteConfig::CurrentABTest()->Name, "SpeedTest");
    EXPECT_EQ(MXRemoteConfig::CurrentABTest()->Cohort, "B");
}

TEST_F(MXQDRemoteConfigTest, TheTestStaysWhileMaturingAndIsDroppedOnceMatured) {
    ServeResponse(Json::array({ConfigEntry({{"ThreeBags", 1}}), AbTestEntry()}));
    StartServer();
    StartRun(kFirstRun);

    struct Later {
        int days;
        bool stillInTest;
    };
    // The test matures 3 days after the player joined: on day 1 it still applies, on day 4 it is
    // dropped and OpponentSpeed returns to its default 0. The backend offers the test on both
    // days, so day 4 also shows that a player who has left it does not join again.
    for (const Later later : {Later{1, true}, Later{4, false}}) {
        SCOPED_TRACE(later.days);
        const Run run = StartRun(kFirstRun + std::chrono::days(later.days));
        EXPECT_TRUE(run.reported.value_or(false));
        EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
        EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), later.stillInTest ? 1 : 0);
        EXPECT_EQ(CacheRoot().contains("SpeedTest"), later.stillInTest);
        EXPECT_EQ(MXRemoteConfig::CurrentABTest().has_value(), later.stillInTest);
        // The cohort event belongs to joining, which happened on the first run, so later runs must
        // not repeat it.
        EXPECT_EQ(Count(run.designEvents, "RemoteConfigCohort:42:SpeedTest"), 0);
    }
}

TEST_F(MXQDRemoteConfigTest, ACancelledTestIsRemovedOnThatRun) {
    ServeResponse(Json::array({AbTestEntry()}));
    StartServer();
    StartRun(kFirstRun);
    // Without having joined here, the zero and the missing cache entry below would prove nothing.
    ASSERT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 1);

    // The server keeps running and hands out the cancelled entry on the next request. The value
    // falls back on that same run, not on the one after.
    ServeResponse(Json::array({AbTestEntry("CANCELED")}));
    StartRun(kFirstRun + std::chrono::days(1));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 0);
    EXPECT_FALSE(CacheRoot().contains("SpeedTest"));
    EXPECT_FALSE(MXRemoteConfig::CurrentABTest().has_value());
}

TEST_F(MXQDRemoteConfigTest, AnExistingPlayerNeverJoinsANewTest) {
    ServeResponse(Json::array({ConfigEntry({{"ThreeBags", 1}})}));
    StartServer();
    StartRun(kFirstRun);
    EXPECT_TRUE(log.Contains("[MX QD RemoteConfig] Response doesn't contain any A/B Test"));

    // The test is offered for the first time now, but the previous run has left a cache, so the
    // player is no longer new. The plain configuration entry in the same answer is not affected by
    // this.
    ServeResponse(Json::array({ConfigEntry({{"ThreeBags", 1}}), AbTestEntry()}));
    const Run run = StartRun(kFirstRun + std::chrono::days(1));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 0);
    EXPECT_FALSE(CacheRoot().contains("SpeedTest"));
    EXPECT_EQ(Count(run.designEvents, "RemoteConfigCohort:42:SpeedTest"), 0);
}

TEST_F(MXQDRemoteConfigTest, AValueForAnUnregisteredKeyChangesNothing) {
    // The unknown key comes first, to show that it does not keep the known one after it from being
    // applied.
    ServeResponse(Json::array({ConfigEntry({{"NeverRegistered", 5}, {"ThreeBags", 1}})}));
    StartServer();
    StartRun(kFirstRun);
    EXPECT_FALSE(MXRemoteConfig::HasKey("NeverRegistered"));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
}

TEST_F(MXQDRemoteConfigTest, ABrokenAnswerChangesNoValueAndTheCacheStays) {
    // Valid JSON of a little over 300 KB, so it can only be refused for its size.
    const std::string oversized = "[{\"type\":\"OTHER\",\"pad\":\"" + std::string(300 * 1024, 'x') + "\"}]";
    // A declared length of -1 means the real one. The truncated case announces 400 bytes and sends
    // fewer, so the connection ends before the body is complete.
    auto answer = [](const std::string& body, int declaredLength = -1) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(declaredLength < 0 ? body.size() : declaredLength) + "\r\n\r\n" + body;
    };
    struct Case {
        const char* name;
        std::string raw;
    };
    const Case cases[] = {
        {"not JSON", answer("certainly not json")},
        {"truncated", answer("[{\"type\":\"CONFIG\",\"name\":\"GameplayConfig\",\"par", 400)},
        {"oversized", answer(oversized)},
        {"scalar root", answer("\"text\"")},
        {"nested too deep", answer(std::string(80000, '[') + std::string(80000, ']'))},
        {"server error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\n\r\n[]"},
    };
    // ThreeBags is 1 here and 0 by default, so reading 1 after a failed fetch proves that the
    // cache was used.
    const Json cached = {{"GameplayConfig", ConfigEntry({{"ThreeBags", 1}})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so that damage done by one answer cannot show up in the
        // next. The server error carries a valid "[]" as its body, which leaves the status as the
        // only reason to refuse it.
        ASSERT_TRUE(Cache::SaveCache(cached));
        const std::string before = *Engine::FileIO::ReadAll(Cache::Path());
        RawHttpServer broken(c.raw);
        PointGameAt(broken.url());
        const Run run = StartRun(kFirstRun);
        EXPECT_EQ(run.reported, std::optional<bool>(false));
        EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1); // the cached value, untouched
        EXPECT_EQ(*Engine::FileIO::ReadAll(Cache::Path()), before);
        EXPECT_TRUE(log.Contains("[MX QD RemoteConfig] [Remote Config] Fetch KO"));
        log.Clear();
    }
}

TEST_F(MXQDRemoteConfigTest, AWrongKeyIsRefusedAndTheSignatureNeverReachesTheLog) {
    ServeResponse(Json::array({ConfigEntry({{"ThreeBags", 1}})}));
    StartServer();
    const std::string realKey = MXMainSettings::settings().ApiKey;
    // Changed after StartServer, which has already copied the real key into the server's options.
    // Only the game signs with the wrong one.
    MXMainSettings::settings().ApiKey = "not-the-key";
    const Run refused = StartRun(kFirstRun);
    EXPECT_EQ(refused.reported, std::optional<bool>(false));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 0);

    MXMainSettings::settings().ApiKey = realKey;
    log.Clear();
    const Run accepted = StartRun(kFirstRun);
    EXPECT_EQ(accepted.reported, std::optional<bool>(true));
    const std::string signature = world->GetSystem<Engine::HttpClient>().defaultHeaders(server->url()).at("Authorization");
    ASSERT_TRUE(signature.starts_with("HMAC "));
    // Guards the checks in the loop: they would also pass on a log in which no request was
    // written.
    bool requestLogged = false;
    for (const auto& line : log.lines()) {
        // The header reads "HMAC ", then the signature, then the time stamp. Skipping 5 characters
        // and taking 64 leaves the signature alone, so the search does not depend on the time
        // stamp being logged beside it.
        EXPECT_EQ(line.message.find(signature.substr(5, 64)), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(realKey), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(MXMainSettings::settings().AppId), std::string::npos) << line.message;
        requestLogged = requestLogged || line.message.find("Authorization : HMAC **** x-device-id : ") != std::string::npos;
    }
    EXPECT_TRUE(requestLogged);
}

TEST_F(MXQDRemoteConfigTest, TheSignedHeadersGoOnlyToTheConfigurationsHost) {
    ServeResponse(Json::array({ConfigEntry({{"ThreeBags", 1}})}));
    StartServer();
    ASSERT_EQ(StartRun(kFirstRun).reported, std::optional<bool>(true)); // the backend checked the signature
    const auto& headers = world->GetSystem<Engine::HttpClient>().defaultHeaders(server->url());
    ASSERT_TRUE(headers.contains("Authorization"));
    EXPECT_EQ(headers.at("User-Agent"), Engine::Device::Model()) << "the device as the engine tells it";
    const std::string deviceId = headers.at("x-device-id");

    // Another server on the same address but a different port, which must already count as a
    // different host for the headers.
    RawHttpServer collector("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    bool answered = false;
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = collector.url() + "/v1/events";
    request.body = "{}";
    // Both outcomes end the wait, because the test is about what was sent and not about the
    // answer.
    world->GetSystem<Engine::HttpClient>().Send(
        request, [&](const Engine::HttpResponse&) { answered = true; }, [&](const Engine::HttpFailure&) { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 6.0));
    const std::string seen = collector.lastRequest();
    // Checked first, since the searches for absent headers would succeed on an empty request.
    ASSERT_NE(seen.find("POST /v1/events"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("Authorization"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("x-device-id"), std::string::npos) << seen;
    // Looks for the value itself, so the identifier would be found under any other header name
    // too.
    EXPECT_EQ(seen.find(deviceId), std::string::npos) << seen;
}

TEST_F(MXQDRemoteConfigTest, AnUnusableEntryIsLeftOutAndTheRestOfTheAnswerApplies) {
    // Five of these entries cannot be used: one without a type, a bare number, one without a name,
    // one whose params are text and one whose status is a number. That is the count of log lines
    // expected below. The nested BoardSize is a matter of one value, so its entry still applies.
    ServeResponse(Json::array({
        Json{{"name", "NoType"}, {"params", {{"ThreeBags", 0}}}},
        7,
        Json{{"type", "CONFIG"}, {"params", {{"ThreeBags", 0}}}},
        Json{{"type", "CONFIG"}, {"name", "BadParams"}, {"params", "ThreeBags"}},
        Json{{"type", "ABTEST"}, {"name", "BadStatus"}, {"status", 3}, {"param_name", "GameplayType"}, {"param_value", 2}},
        ConfigEntry({{"ThreeBags", 1}, {"BoardSize", {{"nested", 1}}}}),
        AbTestEntry(),
    }));
    StartServer();
    const Run run = StartRun(kFirstRun);
    EXPECT_EQ(run.reported, std::optional<bool>(true));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 1); // the new player joined the test
    EXPECT_EQ(Count(run.designEvents, "RemoteConfigCohort:42:SpeedTest"), 1);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("GameplayType"), 0);
    // A non-scalar parameter becomes text, which is no integer: the default applies.
    EXPECT_EQ(MXRemoteConfig::GetStringValue("BoardSize"), R"({"nested":1})");
    EXPECT_EQ(MXRemoteConfig::GetIntValue("BoardSize"), 0);
    EXPECT_EQ(CountContaining(log, "An entry of the answer is left out"), 5u);
}

TEST_F(MXQDRemoteConfigTest, AValueThatIsNoIntegerFallsBackToItsRegisteredDefault) {
    // Four kinds of value: text that is no number, a number far outside the integer range, a
    // number written as text, and a boolean. Only the "2" converts; the others give the registered
    // defaults 0, 1 and 1.
    ServeResponse(Json::array({ConfigEntry({{"BoardSize", "large"},
                                            {"SocialButtons", 1e20},
                                            {"OpponentSpeed", "2"},
                                            {"AppReview", true}})}));
    StartServer();
    StartRun(kFirstRun);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("BoardSize"), 0);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("SocialButtons"), 1);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 2);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("AppReview"), 1); // "true" is no integer: its default 1
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning,
                             "[MX Remote Config] Value 'large' of key 'BoardSize' is not an integer; its default 0 applies"));
    // A key that was never registered has no default to fall back on and gives -1.
    EXPECT_EQ(MXRemoteConfig::GetIntValue("NeverRegistered"), -1);
}

TEST_F(MXQDRemoteConfigTest, ExtremeMaturationsAndStartDatesSaturate) {
    struct Case {
        const char* name;
        Json maturation;
        std::string startTs;
        bool stillInTest;
    };
    // The second run comes 30 days after joining, when a usual maturation of 3 days would be over.
    // The huge values must therefore keep the player in the test and the hugely negative one must
    // end it, without overflowing in the date arithmetic. A start in the year 9999 has not matured
    // by then, and one in the year 0001 matured long ago.
    const Case cases[] = {
        {"maturation 1e300 days", 1e300, "", true},
        {"maturation -1e300 days", -1e300, "", false},
        {"maturation as huge text", "1e308", "", true},
        {"start in the year 9999", 3, "01/01/9999 00:00:00", true},
        {"start in the year 0001", 3, "01/01/0001 00:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new player, as only a new player joins the test.
        std::filesystem::remove(Cache::Path());
        Json test = AbTestEntry();
        test["maturationTime"] = c.maturation;
        ServeResponse(Json::array({test}));
        StartServer();
        StartRun(kFirstRun);
        // The first run replaces the server's start date with its own, so an extreme date can only
        // be planted in the cache between the two runs.
        if (!c.startTs.empty()) {
            Json cache = CacheRoot();
            cache["SpeedTest"]["startTs"] = c.startTs;
            ASSERT_TRUE(Cache::SaveCache(cache));
        }
        StartRun(kFirstRun + std::chrono::days(30));
        EXPECT_EQ(CacheRoot().contains("SpeedTest"), c.stillInTest);
        EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), c.stillInTest ? 1 : 0);
        // The next round calls StartServer again, on the same port.
        StopServer();
    }
}

TEST_F(MXQDRemoteConfigTest, AModuleSwitchedOffByTheLastRunsAnswerIsDisabledThisRun) {
    ServeResponse(Json::array({ConfigEntry({{"MXQuenderlyRemoteConfig", 0}, {"ThreeBags", 1}})}));
    StartServer();
    StartRun(kFirstRun); // the answer comes after the modules started: it is for the next run
    EXPECT_FALSE(log.Contains("[MX QD RemoteConfig] Module disabled by Config !"));
    log.Clear();
    NewWorld();
    // These modules find the 0 that the first run cached. They are built by hand because the test
    // needs only a second of frames and does not wait for a report.
    CreateModules<MXMain, MXRemoteConfigManager, MXQDRemoteConfig>();
    RunFor(1.0);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX QD RemoteConfig] Module disabled by Config !"));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1); // the cached values apply all the same
}

TEST_F(MXQDRemoteConfigTest, AnAnswerSlowerThanTheTimeOutLeavesTheCachedValuesAndCohortInForce) {
    ServeResponse(Json::array({ConfigEntry({{"ThreeBags", 1}}), AbTestEntry()}));
    StartServer();
    StartRun(kFirstRun);
    StopServer();

    // The slow answer differs from the cache in both respects: it sets ThreeBags to 0 and contains
    // no test. Had it been applied, the checks at the end would show it.
    const std::string body = Json::array({ConfigEntry({{"ThreeBags", 0}})}).dump();
    RawHttpServer slow("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body,
                       std::chrono::milliseconds(1500));
    PointGameAt(slow.url());
    NewWorld();
    // One day is within the 3 days of maturation, so the test may not end for that reason.
    world->wallClock().SetNow(kFirstRun + std::chrono::days(1), 0.0);
    CreateModules<MXMain, MXRemoteConfigManager, MXQDRemoteConfig>();
    std::optional<bool> reported;
    TestSupport::KeepForTest(MXRemoteConfig::Callbacks().OnInitialized.Add([&](bool success) { reported = success; }));
    // Frames on the virtual clock without waiting for the answer: the child's 3 s time-out passes first.
    for (int i = 0; i < 240 && !reported; ++i)
        world->Step(runner->frameTime());
    ASSERT_EQ(reported, std::optional<bool>(false));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
    EXPECT_EQ(MXRemoteConfig::GetIntValue("OpponentSpeed"), 1);
    ASSERT_TRUE(MXRemoteConfig::CurrentABTest().has_value());
    EXPECT_EQ(MXRemoteConfig::CurrentABTest()->Cohort, "B");
}

TEST_F(MXQDRemoteConfigTest, HeadlessTimeWaitsForASlowBackendInsteadOfTimingItOut) {
    // The delay of 400 ms is real time. Here the runner does the stepping and lets the request
    // finish before virtual time reaches the time-out, so the same kind of slow server that failed
    // under direct stepping succeeds.
    const std::string body = Json::array({ConfigEntry({{"ThreeBags", 1}})}).dump();
    RawHttpServer slow("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body,
                       std::chrono::milliseconds(400));
    PointGameAt(slow.url());
    world->wallClock().SetNow(kFirstRun, 0.0);
    CreateModules<MXMain, MXRemoteConfigManager, MXQDRemoteConfig>();
    std::optional<bool> reported;
    TestSupport::KeepForTest(MXRemoteConfig::Callbacks().OnInitialized.Add([&](bool success) { reported = success; }));
    // The engine's own headless stepping, as the game and the simulator run.
    ASSERT_TRUE(runner->RunUntil([&] { return reported.has_value(); }, 10.0));
    EXPECT_EQ(reported, std::optional<bool>(true));
    EXPECT_EQ(MXRemoteConfig::GetIntValue("ThreeBags"), 1);
}
