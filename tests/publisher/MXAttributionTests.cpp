/*
 * Runs the attribution modules in a simulated world and checks the events they leave in the adjust
 * queue or, when a server is started, the rows that arrive in its "attribution" store. Each test
 * sets up the server or address first, then calls StartAttribution, which creates the modules and
 * runs the one frame in which they start.
 */
#include "DevServerFixture.h"
#include "MediationFixture.h"

#include "engine/platform/PlayerPrefs.h"
#include "publisher/attribution/MOxituneAdjustToken.h"
#include "publisher/attribution/MXAdjust.h"
#include "publisher/attribution/MXMMPManager.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

using namespace Moxitune;

class MXAttributionTest : public DevServerFixture {
protected:
    void StartAttribution() {
        CreateModules<MXMain, MXRemoteConfigManager, MXMMPManager, MXAdjust>();
        StepFrames(1);
    }
    // Reads the live queue, so it finds only events that have not been delivered yet; a delivered
    // one has to be looked up with StoredEvents instead.
    std::vector<nlohmann::json> Queued(const std::string& kind) {
        std::vector<nlohmann::json> found;
        for (const auto& event : MXAdjust::Instance()->queue()->events())
            if (event["kind"] == kind)
                found.push_back(event);
        return found;
    }
};

TEST_F(MXAttributionTest, MilestoneTokensReachTheCollector) {
    StartServer();
    StartAttribution();
    MXAdjust::TrackEvent(MOxituneAdjustToken::Level1Token());
    MXAdjust::TrackEvent(MOxituneAdjustToken::LevelCountToken(50));
    EXPECT_EQ(MOxituneAdjustToken::LevelCountToken(51), "");
    ASSERT_TRUE(RunUntil([] { return MXAdjust::Instance()->queue()->size() == 0; }, 10.0));
    std::vector<std::string> tokens;
    for (const auto& row : StoredEvents("attribution"))
        tokens.push_back(row["event"]["token"]);
    EXPECT_EQ(tokens, (std::vector<std::string>{"lvl001", "lc0050"}));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("playtime"));
}

TEST_F(MXAttributionTest, RetentionMilestonesAreSentOnceEach) {
    // The first connection is dated 3 days and 2 hours before the clock set below. Date, offset
    // and time all come before StartAttribution, because the tokens are expected after its single
    // frame.
    Engine::PlayerPrefs::SetString(MXMain::PP_DATE_FIRST_CO, "11/01/2026 10:00:00");
    world->wallClock().SetUtcOffset(std::chrono::seconds(0));
    world->wallClock().SetNow(*Engine::ParseIso8601("2026-11-04T12:00:00Z"), 0.0); // day 3
    PointGameAt("");
    StartAttribution();
    std::vector<std::string> tokens;
    for (const auto& event : Queued("event"))
        tokens.push_back(event["token"]);
    EXPECT_EQ(tokens, (std::vector<std::string>{"ret001", "ret003"}));
    // A second launch on the same day 3, six hours later. The new world needs its clock set again,
    // while the saved preferences and the queue file carry over.
    NewWorld();
    world->wallClock().SetUtcOffset(std::chrono::seconds(0));
    world->wallClock().SetNow(*Engine::ParseIso8601("2026-11-04T18:00:00Z"), 0.0);
    StartAttribution();
    EXPECT_EQ(Queued("event").size(), 2u); // the two of the first run, still queued offline, and no more
}

TEST_F(MXAttributionTest, ImpressionRevenueIsSentAtOnceAndAggregatedAtTheRemoteFrequency) {
    PointGameAt("");
    StartAttribution();
    MXRemoteConfig::OverrideDefaultValue("RevenueEventFrequency", 2);
    MXRemoteConfig::OverrideDefaultValue("RevenueAmountMultiplier", 2.0);
    MXRemoteConfig::OverrideDefaultValue("RevenueAmountIncrementer", 100.0);
    MXAdInfo info;
    info.AdUnitIdentifier = "dev-inter-0001";
    info.NetworkName = "SimulatedNetwork";
    info.Placement = "Menu";
    info.Revenue = 0.25;
    auto& mediation = MXMediationManager::Instance()->Callbacks();
    mediation.OnInterstitialAdImpression.Invoke(info.AdUnitIdentifier, info);
    EXPECT_EQ(Queued("ad_revenue").size(), 1u);
    // The second impression reaches the frequency of 2, so it adds its own event and the
    // aggregated one: 1 + 1 + 1 = 3.
    mediation.OnInterstitialAdImpression.Invoke(info.AdUnitIdentifier, info);
    const auto revenue = Queued("ad_revenue");
    ASSERT_EQ(revenue.size(), 3u);
    EXPECT_EQ(revenue[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(revenue[0]["format"], "INTER");
    EXPECT_EQ(revenue[2]["source"], "applovin_max_sdk_aggregated");
    // Two impressions of 0.25 sum to 0.5; times 2.0 that is 1.0, and the incrementer adds 0.001,
    // giving 1.001.
    EXPECT_NEAR(revenue[2]["revenue"].get<double>(), 0.5 * 2.0 + 100.0 / 100000.0, 1e-6);
    EXPECT_EQ(revenue[2]["network"], "aggregated");
    // The counter is back at zero after the aggregate, so the next one again takes two
    // impressions.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MXAdjust::PP_IMPRESSION_COUNT), 0);
}
