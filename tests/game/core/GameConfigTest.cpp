/*
 * Checks a game configuration that is filled in two stages. First, authored JSON is read member by
 * member, with bad members falling back to defaults and a log line. Then Inititialize subscribes
 * to notifications, and the first one that counts copies the remote values in, marks the
 * configuration initialized and raises its event once. Remote keys are registered before that
 * notification, and settings such as the throw count are derived from the values it brings.
 */
#include "support/TestListeners.h"
#include "engine/platform/RemoteSettings.h"
#include "core/GameConfig.h"

#include "publisher/PublisherFixture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

using namespace Zibbet;
using Moxitune::MXRemoteConfig;

namespace {

const std::filesystem::path AUTHORED = std::filesystem::path(CORNHOLE_ASSETS_DIR) / GameConfig::AUTHORED_FILENAME;

TEST(GameConfigAuthored, LoadsEveryPartOfTheShippedConfiguration) {
    GameConfig config;
    Engine::LogCapture log;
    ASSERT_TRUE(config.LoadAuthored(AUTHORED));
    // The streamed message is evaluated only when the check fails, which means there is at least
    // one line, so front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
    const auto& game = config.game;
    EXPECT_TRUE(config.application.enableAds);
    EXPECT_GT(game.softCurrencyGain, 0);
    EXPECT_GT(game.softCurrencyGainOnTournament, game.softCurrencyGain);
    EXPECT_LT(game.softCurrencyGainOnLose, game.softCurrencyGain);
    EXPECT_LT(game.searchDelayRnd.x, game.searchDelayRnd.y);
    EXPECT_GE(game.nationsZoomLvls.size(), 30u);
    EXPECT_EQ(game.nationsZoomOffsets.size(), game.nationsZoomLvls.size());
    EXPECT_EQ(game.scoreDistanceArray.size(), game.scoreArray.size());
    // The bands are looked up by distance, with one score per distance, so the two arrays must
    // match in length and the distances must not fall.
    EXPECT_TRUE(std::is_sorted(game.scoreDistanceArray.begin(), game.scoreDistanceArray.end()));
    EXPECT_GT(game.scoreArray.front(), 9) << "the closest band earns the three-point banner";
    for (const auto* goals : {&game.gameWonMissionGoalArray, &game.throwCountMissionGoalArray,
                              &game.cornholeCountMissionGoalArray, &game.totalScoreMissionGoalArray,
                              &game.tournamentDoneCountMissionGoalArray, &game.contentUnlockedCountMissionGoalArray}) {
        EXPECT_FALSE(goals->empty());
        // adjacent_find looks for a neighbouring pair whose left goal is greater than or equal to
        // the right one, so two equal goals fail as well as a falling pair.
        EXPECT_TRUE(std::adjacent_find(goals->begin(), goals->end(), std::greater_equal<>()) == goals->end())
            << "mission goals rise strictly";
    }
}

TEST(GameConfigAuthored, DifficultyWeightsClimbFromVeryEasyToGod) {
    GameConfig config;
    ASSERT_TRUE(config.LoadAuthored(AUTHORED));
    const auto& ladder = config.game.DifficultyDatasArray;
    ASSERT_EQ(ladder.size(), 8u);
    // These starting values lie outside the possible ranges (quality 0 to 3, shares 0 to 1), so
    // the first rung passes its comparisons whatever its weights are.
    float previousQuality = -1.0f, previousPerfect = -1.0f, previousBad = 2.0f;
    for (const auto& difficulty : ladder) {
        ASSERT_EQ(difficulty.throwChance.size(), 4u);
        EXPECT_TRUE(std::all_of(difficulty.throwChance.begin(), difficulty.throwChance.end(), [](int w) { return w >= 0; }));
        const float total = static_cast<float>(std::accumulate(difficulty.throwChance.begin(), difficulty.throwChance.end(), 0));
        // The total divides everything below, so a rung with only zero weights must stop the test
        // here. As an example, weights 1, 2, 3, 4 total 10 and give quality (2 + 6 + 12) / 10 =
        // 2.0, perfect 0.4 and bad 0.1.
        ASSERT_GT(total, 0.0f);
        // Expected throw quality on the scale Bad 0 … Perfect 3.
        const float quality = (difficulty.throwChance[1] + 2.0f * difficulty.throwChance[2] + 3.0f * difficulty.throwChance[3]) / total;
        const float perfect = difficulty.throwChance[3] / total, bad = difficulty.throwChance[0] / total;
        EXPECT_GT(quality, previousQuality);
        EXPECT_GT(perfect, previousPerfect);
        EXPECT_LT(bad, previousBad);
        previousQuality = quality, previousPerfect = perfect, previousBad = bad;
    }
}

// Each fault costs only the member it sits in: the version and letWinCount next to the bad members
// must still arrive.
TEST(GameConfigAuthored, MissingOrMistypedMembersKeepTheirDefaults) {
    GameConfig config;
    Engine::LogCapture log;
    ASSERT_TRUE(config.ApplyAuthoredJson(
        R"({"application":{"targetFrameRate":"fast","version":"2.1"},"ads":[],"game":{"letWinCount":5,)"
        R"("tournamentCoolDown":-1,"searchDelayRnd":{"x":1},"DifficultyDatasArray":[{"throwChance":[1,2,3,4]},{}],)"
        R"("unknown":true}})"));
    EXPECT_EQ(config.application.version, "2.1");
    EXPECT_EQ(config.application.targetFrameRate, 60);
    EXPECT_EQ(config.game.letWinCount, 5);
    EXPECT_EQ(config.game.tournamentCoolDown, 28800u);
    // A vector with only x is refused as a whole; the 1 given for x is not kept.
    EXPECT_EQ(config.game.searchDelayRnd, glm::vec2(0.0f));
    // The empty second element discards the whole array, including the sound first element.
    EXPECT_TRUE(config.game.DifficultyDatasArray.empty());
    EXPECT_EQ(config.ads.lifetimeCollectBeforeInterstitial, 1);
    // The five lines match the five bad members: the text frame rate, the ads array, the negative
    // cooldown, the vector without y and the incomplete difficulty. The unknown key is passed over
    // silently.
    EXPECT_EQ(log.lines().size(), 5u);
    // A root that is not an object is a failure of the whole call, unlike a bad member, which
    // still returns true.
    EXPECT_FALSE(config.ApplyAuthoredJson("[1]"));
    EXPECT_FALSE(config.LoadAuthored("/nonexistent/GameConfig.json"));
}

// The arrays are cut to the shorter length, and the list also ends at the first distance that is
// negative or does not exceed the one before. With 0.2, 0.5, 0.5, 1.0 the repeat at index 2 ends
// the list, so 1.0 goes too although it would rise again.
TEST(GameConfigAuthored, DistanceBandsKeepOnlyTheirSoundFront) {
    const struct {
        const char* bands;
        std::vector<float> distances;
        std::vector<std::int32_t> scores;
        const char* complaint; // empty: none
    } cases[] = {
        {R"("scoreDistanceArray":[0.2,0.5],"scoreArray":[9,4])", {0.2f, 0.5f}, {9, 4}, ""},
        {R"("scoreDistanceArray":[0.2,0.5,0.9],"scoreArray":[9,4])", {0.2f, 0.5f}, {9, 4}, "only the bands both give"},
        {R"("scoreDistanceArray":[0.2],"scoreArray":[9,4,1])", {0.2f}, {9}, "only the bands both give"},
        {R"("scoreDistanceArray":[0.2,0.5,0.5,1.0],"scoreArray":[9,4,2,1])", {0.2f, 0.5f}, {9, 4}, "at band 2"},
        {R"("scoreDistanceArray":[0.3,0.1],"scoreArray":[9,4])", {0.3f}, {9}, "at band 1"},
        {R"("scoreDistanceArray":[-1,0.5],"scoreArray":[9,4])", {}, {}, "at band 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bands);
        GameConfig config;
        Engine::LogCapture log;
        ASSERT_TRUE(config.ApplyAuthoredJson(std::string(R"({"game":{)") + c.bands + "}}"));
        EXPECT_EQ(config.game.scoreDistanceArray, c.distances);
        EXPECT_EQ(config.game.scoreArray, c.scores);
        ASSERT_EQ(log.lines().size(), *c.complaint ? 1u : 0u);
        if (*c.complaint) {
            // A cut is logged as an error, yet ApplyAuthoredJson still returns true and the
            // remaining bands are usable.
            EXPECT_EQ(log.lines().front().level, Engine::Log::Level::Error);
            EXPECT_NE(log.lines().front().message.find(c.complaint), std::string::npos) << log.lines().front().message;
        }
    }
}

// Tests built on this fixture register the keys first, then call Inititialize, then
// RemoteConfigReady, because the values are applied at the moment of that notification.
class GameConfigRemote : public PublisherFixture {
protected:
    // Registers every remote key: the given values, 0 for the rest.
    static void Register(const std::map<std::string, int>& values) {
        for (const auto& key : GameConfig::RemoteKeys())
            MXRemoteConfig::AddDefaultValue(key, values.contains(key) ? values.at(key) : 0);
    }
    // Raises the notification by hand, so no remote fetch is needed and the test decides when the
    // values arrive.
    static void RemoteConfigReady() { MXRemoteConfig::Callbacks().OnInitialized.Invoke(true); }
};

TEST_F(GameConfigRemote, AppliesAllSixteenValuesOnceTheRemoteConfigurationIsReady) {
    Register({{"GameplayType", 1}, {"ThreeBags", 1}, {"ControlType2", 2}, {"BoardSize", 3}, {"OpponentSpeed", 2},
              {"HighestDifficulty", 1}, {"SocialButtons", 2}, {"CrossPromo", 1}, {"APSActivated", 1}, {"AudioAds", 5},
              {"OdeeoLaunchRules", 6}, {"AdjustPV", 7}, {"ChristmasEvent", 1}, {"lowerRankTournament", 1},
              {"AppReview", 1}, {"DailyReward", 1}});
    GameConfig config;
    int raised = 0;
    TestSupport::KeepForTest(config.onInitialized.Add([&] { ++raised; }));
    config.Inititialize();
    EXPECT_FALSE(config.isInitialized);
    // Inititialize only subscribes. ThreeBags is already registered as 1, but the count stays at 4
    // until the notification.
    EXPECT_EQ(config.game.throwCount(), 4);

    // Drops what Inititialize logged, so the comparison of lines below covers the notification
    // alone.
    log.Clear();
    RemoteConfigReady();
    EXPECT_TRUE(config.isInitialized);
    EXPECT_EQ(raised, 1);
    const auto& game = config.game;
    EXPECT_EQ(game.cohortGameplayType, 1);
    EXPECT_EQ(game.cohortControlType, 2);
    EXPECT_EQ(game.cohortBoardSize, 3);
    EXPECT_EQ(game.cohortHighestDifficulty, 1);
    EXPECT_EQ(game.cohortSocialButtons, 2);
    EXPECT_EQ(game.CrossPromo, "1");
    EXPECT_TRUE(game.showCrossPromo);
    EXPECT_TRUE(game.useAPS);
    EXPECT_EQ(config.ads.audioAds, 5);
    EXPECT_EQ(config.ads.odeeoLaunchRules, 6);
    EXPECT_EQ(game.adjustPV, 7);
    EXPECT_EQ(game.christmasEvent, 1);
    EXPECT_EQ(game.lowerRankTournament, 1);
    EXPECT_EQ(game.appReview, 1);
    EXPECT_EQ(config.application.dailyReward, 1);
    EXPECT_EQ(game.throwCount(), 3);
    EXPECT_EQ(game.botThrowDelayRnd(), glm::vec2(0.25f, 0.7f));
    EXPECT_FLOAT_EQ(game.timeBetweenThrow(), 0.2f);
    std::vector<std::string> lines;
    // A find result other than 0 means the message does not begin with "[MX", which leaves only
    // the lines that are not tagged that way.
    for (const auto& line : log.lines())
        if (line.level == Engine::Log::Level::Info && line.message.find("[MX") != 0)
            lines.push_back(line.message);
    // The odeeo line appears on both sides of the update: 0 before the values are applied, then 5,
    // the registered AudioAds value.
    EXPECT_EQ(lines, (std::vector<std::string>{"odeeo param = 0", "GameConfig - OnRemoteSettingsUpdate()", "odeeo param = 5"}));
    // The event drops its listeners after firing, so a new one has to be added below for a second
    // raise to be noticed.
    EXPECT_TRUE(config.onInitialized.empty());

    // A later notification is ignored: the cohorts never change during a run.
    TestSupport::KeepForTest(config.onInitialized.Add([&] { ++raised; }));
    MXRemoteConfig::OverrideDefaultValue("ThreeBags", 0);
    RemoteConfigReady();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(config.game.throwCount(), 3);
}

// ThreeBags and OpponentSpeed switch their settings at 1 and stay switched at 2, while cross
// promotion shows for 1 only; the text form keeps the number in each case.
TEST_F(GameConfigRemote, CohortValuesDecideTheDerivedSettings) {
    const struct {
        int threeBags, opponentSpeed, crossPromo;
        int throwCount;
        glm::vec2 botDelay;
        float betweenThrows;
        bool showCrossPromo;
    } cases[] = {
        {0, 0, 0, 4, {1.0f, 1.5f}, 0.5f, false},
        {1, 1, 1, 3, {0.25f, 0.7f}, 0.2f, true},
        {2, 2, 2, 3, {0.25f, 0.7f}, 0.2f, false},
    };
    for (const auto& c : cases) {
        // The runner was built on a reference to the world, so it goes first. Each case then gets
        // a fresh pair, and the keys are registered again after that.
        runner.reset();
        world.reset();
        world = std::make_unique<Engine::World>();
        runner = std::make_unique<Engine::HeadlessRunner>(*world);
        Register({{"ThreeBags", c.threeBags}, {"OpponentSpeed", c.opponentSpeed}, {"CrossPromo", c.crossPromo}});
        GameConfig config;
        config.Inititialize();
        RemoteConfigReady();
        EXPECT_EQ(config.game.throwCount(), c.throwCount) << c.threeBags;
        EXPECT_EQ(config.game.botThrowDelayRnd(), c.botDelay) << c.opponentSpeed;
        EXPECT_FLOAT_EQ(config.game.timeBetweenThrow(), c.betweenThrows) << c.opponentSpeed;
        EXPECT_EQ(config.game.showCrossPromo, c.showCrossPromo) << c.crossPromo;
        EXPECT_EQ(config.game.CrossPromo, std::to_string(c.crossPromo));
    }
}

TEST_F(GameConfigRemote, TheEngineNotificationCountsOnlyWhenSwitchedOn) {
    Register({{"ThreeBags", 1}});
    for (const bool enabled : {false, true}) {
        GameConfig config;
        // The switch is set before Inititialize, which is where the configuration subscribes.
        config.application.enableRemoteSettings = enabled;
        config.Inititialize();
        Engine::RemoteSettings::OnUpdated.Invoke();
        EXPECT_EQ(config.isInitialized, enabled);
    }
    // Both configurations from the loop have gone out of scope by now, so a leftover listener
    // would refer to a destroyed object.
    EXPECT_TRUE(Engine::RemoteSettings::OnUpdated.empty()) << "a destroyed configuration stops listening";
}

TEST_F(GameConfigRemote, AConfigurationGoneBeforeTheNotificationIsNotCalled) {
    Register({});
    { GameConfig config; config.Inititialize(); }
    // This one subscribes after the first was destroyed, and its initialization proves that the
    // notification really went out.
    GameConfig live;
    live.Inititialize();
    RemoteConfigReady();
    EXPECT_TRUE(live.isInitialized);
}

} // namespace
