// The ledger's rules, row by row, without a save or a world: what one match outcome does to the
// counters, which events it sends and what it owes.
#include "core/AttributionMilestones.h"
#include "core/Ledger.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Zibbet;
using Event = Ledger::Event;
using Kind = Event::Kind;

namespace Zibbet {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace that
// encloses Ledger. Without it a failed comparison of events would not show the kind, name and
// value; the kind prints as its number.
void PrintTo(const Ledger::Event& event, std::ostream* out) {
    *out << static_cast<int>(event.kind) << ":" << event.name << ":" << event.value;
}
} // namespace Zibbet

namespace {

// The milestone tokens are static strings shared by the whole process, so the fixture fills them
// before each test and empties them afterwards. A test may therefore change a token without
// restoring it.
class LedgerTest : public ::testing::Test {
protected:
    // Each token has a different value, so an event sent for the wrong milestone cannot compare
    // equal to the expected one.
    LedgerTest() {
        AttributionMilestones::FSLevelsPlayed5Token = "fs5aaa";
        AttributionMilestones::FSLevelsPlayed10Token = "fs10bb";
        AttributionMilestones::Level1Token = "lvl1cc";
        AttributionMilestones::Level2Token = "lvl2dd";
        AttributionMilestones::Level3Token = "lvl3ee";
        AttributionMilestones::Levels10Token = "w10fff";
        AttributionMilestones::Levels50Token = "w50ggg";
    }
    ~LedgerTest() override {
        for (std::string* token : {&AttributionMilestones::FSLevelsPlayed5Token, &AttributionMilestones::FSLevelsPlayed10Token,
                                   &AttributionMilestones::Level1Token, &AttributionMilestones::Level2Token,
                                   &AttributionMilestones::Level3Token, &AttributionMilestones::Levels10Token,
                                   &AttributionMilestones::Levels50Token})
            token->clear();
    }
};

// The number is the total before the outcome is counted: a win at 3 expects "3" here, while the
// book moves on to 4.
Event Complete(int levelsDone) { return {Kind::LevelComplete, std::to_string(levelsDone)}; }
Event Fail(int levelsDone) { return {Kind::LevelFail, std::to_string(levelsDone)}; }
Event Token(const char* token) { return {Kind::Attribution, token}; }
const Event kReview{Kind::Review, ""};

TEST_F(LedgerTest, OneOutcomeMovesTheCountersSendsItsEventsAndOwesItsCoins) {
    // The row checks show the first three numbers at work: 150 coins for a classic win, 400 for a
    // tournament win, and 3 ranks gained with the latter.
    const Ledger::Terms terms{150, 400, 3, false};
    struct Row {
        const char* name;
        int levelsDone;
        MatchKind kind;
        bool won;
        bool firstDay;
        std::vector<Event> events;
        float coins;
    };
    // Events are compared as a vector, so their order counts: a first-day token comes before the
    // completion event, a level token after it, and the review request last. levelsDone is the
    // count before the match, which is why the fifth win has 4.
    const Row rows[] = {
        {"a classic win", 3, MatchKind::Classic, true, false, {Complete(3)}, 150.0f},
        {"the fifth win asks for a review", 4, MatchKind::Classic, true, false, {Complete(4), kReview}, 150.0f},
        {"five wins on the first day", 5, MatchKind::Classic, true, true, {Token("fs5aaa"), Complete(5)}, 150.0f},
        {"five wins on a later day", 5, MatchKind::Classic, true, false, {Complete(5)}, 150.0f},
        {"seven wins", 7, MatchKind::Classic, true, false, {Complete(7), Token("lvl1cc")}, 150.0f},
        {"ten wins on the first day", 10, MatchKind::Classic, true, true,
         {Token("fs10bb"), Complete(10), Token("w10fff"), kReview}, 150.0f},
        {"twelve wins", 12, MatchKind::Classic, true, false, {Complete(12), Token("lvl2dd")}, 150.0f},
        {"twenty-two wins", 22, MatchKind::Classic, true, false, {Complete(22), Token("lvl3ee")}, 150.0f},
        {"fifty wins", 50, MatchKind::Classic, true, false, {Complete(50), Token("w50ggg")}, 150.0f},
        {"a classic loss", 5, MatchKind::Classic, false, true, {Fail(5)}, 0.0f},
        // The first day's milestones count campaign wins only, not a tournament won then.
        {"a tournament win on the first day", 5, MatchKind::Tournament, true, true,
         {{Kind::Design, "TournamentWon", 17.0f}}, 400.0f},
        {"a tournament loss", 10, MatchKind::Tournament, false, true, {{Kind::Design, "TournamentLost", 17.0f}}, 0.0f},
        {"a bonus stage", 4, MatchKind::Bonus, true, false, {Complete(4), kReview}, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ledger::Book before;
        before.totalLevelDoneCount = row.levelsDone;
        // The total, the progression and the level index all get the same number, so a won classic
        // or bonus row plays the next campaign level and moves both counters by one.
        before.levelProgression = row.levelsDone;
        before.playerRank = 9;
        MatchOutcome outcome;
        outcome.kind = row.kind;
        outcome.won = row.won;
        outcome.playerTotal = 6;
        outcome.opponentTotal = 4;
        outcome.levelIndex = row.levelsDone;
        outcome.opponent = 17;
        Ledger::Terms dayTerms = terms;
        // The row's day goes into a copy, so one row's setting cannot leak into the next.
        dayTerms.firstDay = row.firstDay;
        const Ledger::Entry entry = Ledger::Settle(before, outcome, dayTerms);
        EXPECT_EQ(entry.events, row.events);
        EXPECT_EQ(entry.coinsOwed, row.coins);

        const bool tournament = row.kind == MatchKind::Tournament;
        const bool scored = row.kind != MatchKind::Bonus;
        // A bonus win is a campaign win that is not scored: at 4 levels the total and progression
        // become 5, while the score and the won and lost counts stay 0.
        const bool campaignWin = row.won && !tournament;
        // Starting from the old book means that a field not set below is expected to stay
        // unchanged.
        Ledger::Book expected = before;
        expected.totalScore = scored ? 6u : 0u;
        expected.gameWonCount = scored && row.won ? 1u : 0u;
        expected.gameLostCount = scored && !row.won ? 1u : 0u;
        expected.tournamentDoneCount = tournament ? 1u : 0u;
        // A tournament win lifts the rank from 9 to 12; a tournament loss or another kind of match
        // leaves it at 9.
        expected.playerRank = tournament && row.won ? 12u : 9u;
        expected.totalLevelDoneCount = row.levelsDone + (campaignWin ? 1 : 0);
        expected.levelProgression = row.levelsDone + (campaignWin ? 1 : 0);
        EXPECT_EQ(entry.book, expected);
        EXPECT_EQ(entry.opponentBeaten, tournament && row.won);
    }
}

// Level 6 lies behind progression 20, so winning it raises the post-game count from 3 to 4 and the
// total from 40 to 41, and leaves the progression alone.
TEST_F(LedgerTest, AReplayedLevelCountsAfterTheCampaignWithoutMovingIt) {
    Ledger::Book before;
    before.levelProgression = 20;
    before.postGameLevelDoneCount = 3;
    before.totalLevelDoneCount = 40;
    MatchOutcome outcome;
    outcome.won = true;
    outcome.levelIndex = 6; // a level behind the progression
    const Ledger::Book after = Ledger::Settle(before, outcome, {}).book;
    EXPECT_EQ(after.levelProgression, 20);
    EXPECT_EQ(after.postGameLevelDoneCount, 4);
    EXPECT_EQ(after.totalLevelDoneCount, 41);

    outcome.levelIndex = 20; // the next level of the campaign starts the post-game count again
    // This settles from the same starting book, not from the replay's result, so the post-game
    // count drops from 3 to 0 as the progression goes from 20 to 21.
    const Ledger::Book next = Ledger::Settle(before, outcome, {}).book;
    EXPECT_EQ(next.levelProgression, 21);
    EXPECT_EQ(next.postGameLevelDoneCount, 0);
}

// At 7 levels a win normally sends the first level token after the completion event; with that
// token empty just the completion remains. A player total of -3 leaves the score at 11 instead of
// lowering it to 8.
TEST_F(LedgerTest, NegativePointsAndAMissingTokenAddNothing) {
    AttributionMilestones::Level1Token.clear();
    MatchOutcome outcome;
    outcome.won = true;
    outcome.playerTotal = -3;
    Ledger::Book before;
    before.totalLevelDoneCount = 7;
    before.totalScore = 11;
    const Ledger::Entry entry = Ledger::Settle(before, outcome, {});
    EXPECT_EQ(entry.book.totalScore, 11u);
    EXPECT_EQ(entry.events, std::vector<Event>{Complete(7)});
}

} // namespace
