// What a win or a loss records in a played world: the ledger's progress, analytics and attribution
// milestones reach the save and the publisher (the ledger's rules row by row: LedgerTest).
#include "MatchWorld.h"
#include "support/AttributionSpy.h"

#include "core/AttributionMilestones.h"
#include "match/Character.h"
#include "match/ContentModelView.h"

#include "publisher/analytics/MXAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zibbet;
using Moxitune::Analytics::LevelStatus;

namespace {

// Matches are finished directly, without playing them, and the results are read from three places:
// the saved counters, the attribution spy and the analytics callbacks. Events are flattened to
// text so that a whole sequence can be compared in one check.
class LevelBookkeepingTest : public ::testing::Test {
protected:
    LevelBookkeepingTest() {
        // The tokens are static and would otherwise carry over from an earlier test. Each is
        // different, so the spy's list tells which milestone was sent, and each has the six
        // lower-case letters or digits that LoadSettings accepts.
        AttributionMilestones::FSLevelsPlayed5Token = "fs5aaa";
        AttributionMilestones::FSLevelsPlayed10Token = "fs10bb";
        AttributionMilestones::Level1Token = "lvl1cc";
        AttributionMilestones::Level2Token = "lvl2dd";
        AttributionMilestones::Level3Token = "lvl3ee";
        AttributionMilestones::Levels10Token = "w10fff";
        AttributionMilestones::Levels50Token = "w50ggg";
        auto& callbacks = Moxitune::MXAnalytics::Callbacks();
        m_progression = callbacks.OnSendProgressionEvent.Add([this](LevelStatus status, std::string level, std::string sub, int score) {
            // The parts are status, level, sub-level and score. A win with 3 levels done reads
            // "2:3::-1": the sub-level is empty, which leaves two colons side by side.
            progression.push_back(std::to_string(static_cast<int>(status)) + ":" + level + ":" + sub + ":" + std::to_string(score));
        });
        m_design = callbacks.OnSendDesignEventSimple.Add([this](std::string name, float value) {
            design.push_back(name + ":" + std::to_string(static_cast<int>(value)));
        });
    }
    // The callbacks append to this fixture's lists, so they must be ended before the lists are
    // destroyed.
    ~LevelBookkeepingTest() override {
        m_progression.End();
        m_design.End();
    }

    Testing::MatchWorld match{14};
    TestSupport::AttributionSpy attribution;
    std::vector<std::string> progression;
    std::vector<std::string> design;

private:
    Engine::Subscription m_progression, m_design;
};

TEST_F(LevelBookkeepingTest, WinsReachTheSaveAndThePublisher) {
    struct Case {
        int levelsDone;
        std::vector<std::string> expected;
    };
    // The number is the count before the win, so 3, 7 and 50 become 4, 8 and 51. The first sends
    // no token, the other two send one each.
    const Case cases[] = {{3, {}}, {7, {"lvl1cc"}}, {50, {"w50ggg"}}};
    for (const auto& c : cases) {
        ASSERT_NE(match.Load(0), nullptr);
        // Cleared after the load, so that only what the finished match sends is compared.
        attribution.Clear();
        progression.clear();
        match.datas->SetTotalLevelDoneCount(c.levelsDone);
        // Put back to 0 for each case, which is why the progression is 1 after every win while the
        // total differs.
        match.datas->SetLevelProgression(0);
        Testing::FinishMatch(*match.manager, true);
        EXPECT_EQ(attribution.tokens(), c.expected) << c.levelsDone << " wins before";
        // The event carries the count from before the win, although the save already holds one
        // more by now.
        EXPECT_EQ(progression, std::vector<std::string>{"2:" + std::to_string(c.levelsDone) + "::-1"});
        EXPECT_EQ(match.datas->totalLevelDoneCount(), c.levelsDone + 1);
        EXPECT_EQ(match.datas->levelProgression(), 1);
    }
}

TEST_F(LevelBookkeepingTest, LossesSendAFailEventAndChangeNoCounter) {
    ASSERT_NE(match.Load(2), nullptr);
    match.datas->SetLevelProgression(2);
    match.datas->SetTotalLevelDoneCount(2);
    Testing::FinishMatch(*match.manager, false);
    // The second loss must send the very same event: the level number in it is the total count,
    // which a loss leaves at 2.
    Testing::FinishMatch(*match.manager, false);
    EXPECT_EQ(progression, (std::vector<std::string>{"3:2::-1", "3:2::-1"}));
    EXPECT_EQ(match.datas->totalLevelDoneCount(), 2);
    EXPECT_EQ(match.datas->levelProgression(), 2);
    EXPECT_EQ(match.level()->opponentCharacter->lastTrigger(), "Win");
    EXPECT_EQ(match.level()->playerCharacter->lastTrigger(), "Lose");
}

TEST_F(LevelBookkeepingTest, ATournamentResultChangesNoCounter) {
    // A copy again, registered with the world but not added to the catalogue's list of levels.
    LevelDefinition definition = match.assets.levelDefinitions.front();
    definition.templateName = "Level/TournamentForTest";
    definition.levelType = LevelType::TournamentLevel;
    MatchTemplates::RegisterLevel(match.world, definition);
    match.manager->LoadLevel("Level/TournamentForTest", false);
    // The level is not expected right after LoadLevel, so the test runs until the manager has one.
    ASSERT_TRUE(match.runner.RunUntil([&] { return match.level() != nullptr; }, 1.0));
    EXPECT_EQ(match.manager->CurrentLevelIndex(), -1);
    // This number has to come back in both design events below, which shows that they name the
    // opponent's nation.
    match.level()->opponentFederationNationIndex = 17;
    match.datas->SetTotalLevelDoneCount(4);
    design.clear(); // what the attribution module sent while it started
    Testing::FinishMatch(*match.manager, true);
    Testing::FinishMatch(*match.manager, false);
    EXPECT_EQ(design, (std::vector<std::string>{"TournamentWon:17", "TournamentLost:17"}));
    EXPECT_TRUE(progression.empty());
    EXPECT_TRUE(attribution.tokens().empty());
    EXPECT_EQ(match.datas->totalLevelDoneCount(), 4);
    EXPECT_EQ(match.datas->levelProgression(), 0);
    EXPECT_EQ(match.datas->postGameLevelDoneCount(), 0);
}

TEST_F(LevelBookkeepingTest, TheFirstMatchFacesTheSecondCharacterAndEffect) {
    ClassicLevel* level = match.Load(0);
    ASSERT_NE(level, nullptr);
    // Indices count from 0, so 1 is the second entry, for the character and the effect alike.
    EXPECT_EQ(level->opponentIndex(), 1);
    EXPECT_EQ(level->opponentCharacterDatas, match.assets.unlockableCharacterScriptableArray[1]);
    EXPECT_EQ(level->opponentFx(), match.assets.unlockableFxScriptableArray[1]);
    EXPECT_EQ(level->opponentRank, 1);
    // The nation is only checked for its range, 0 to 49, not for a particular value.
    EXPECT_GE(level->opponentFederationNationIndex, 0);
    EXPECT_LT(level->opponentFederationNationIndex, 50);
    EXPECT_FALSE(level->opponentName.empty());
    ASSERT_NE(level->opponentCharacter, nullptr);
    EXPECT_FALSE(level->opponentCharacter->gameObject().activeSelf()); // until the opponent is found
    ASSERT_TRUE(match.runner.RunUntil([&] { return level->opponentCharacter->gameObject().activeSelf(); }, 6.0));
    EXPECT_FALSE(level->m_enemyPS->activeSelf());
    // Equipping another character replaces the one on stage at once.
    const Character* before = level->playerCharacter;
    match.manager->SetCurrentUnlockableContent(UnlockableContentType::CHARACTER, 3);
    ASSERT_NE(level->playerCharacter, nullptr);
    // No frame has run since the call, so the replacement cannot have been put off to a later one.
    EXPECT_NE(level->playerCharacter, before);
    EXPECT_EQ(level->playerCharacter->GetComponent<ContentModelView>()->content,
              match.assets.unlockableCharacterScriptableArray[3]);
}

} // namespace

namespace {

TEST(AttributionMilestonesTest, TokensComeFromTheSettingsAndBadOnesAreNeverSent) {
    // Loads the settings file from the assets folder. Only the tokens' lengths are checked, so
    // their values can change without touching this test.
    ASSERT_TRUE(AttributionMilestones::LoadSettings(std::filesystem::path(CORNHOLE_ASSETS_DIR) / AttributionMilestones::SETTINGS_FILE));
    EXPECT_EQ(AttributionMilestones::Level1Token.size(), 6u);
    EXPECT_EQ(AttributionMilestones::CountMilestoneToken(500).size(), 6u);
    // 11 is not a milestone, and the answer for such a count is an empty token.
    EXPECT_TRUE(AttributionMilestones::CountMilestoneToken(11).empty());

    const auto file = Engine::DataFolder::Path() / "tokens.json";
    // One token of each kind: the first has six characters but in upper case, the second is one
    // short, and the third is valid.
    ASSERT_TRUE(Engine::FileIO::WriteAtomic(file, R"({"Level1Token": "ABC123", "Level2Token": "abc12", "Level3Token": "x9y8z7"})"));
    Engine::LogCapture log;
    EXPECT_FALSE(AttributionMilestones::LoadSettings(file));
    // This token was filled by the load above, so finding it empty shows that a bad entry clears
    // the old value. The valid one is still taken over although the load returns false.
    EXPECT_TRUE(AttributionMilestones::Level1Token.empty());
    EXPECT_TRUE(AttributionMilestones::Level2Token.empty());
    EXPECT_EQ(AttributionMilestones::Level3Token, "x9y8z7");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "AttributionMilestones - Level1Token is not a six-character token; it is not sent"));
    // A token the settings lack never reaches the attribution module (which would say it has none).
    AttributionMilestones::Send(AttributionMilestones::Level1Token);
    // This check has to come before the next Send, because that one logs the same message and the
    // capture keeps it.
    EXPECT_FALSE(log.Contains(Engine::Log::Level::Warning, "[MX Adjust] No attribution module: an event is not tracked"));
    AttributionMilestones::Send(AttributionMilestones::Level3Token);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX Adjust] No attribution module: an event is not tracked"));
}

} // namespace
