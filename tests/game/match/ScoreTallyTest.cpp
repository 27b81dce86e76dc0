// The one tally of a match's points: per-bag latest scores, totals, the running report sum and the
// tie rule, fed with report sequences the bags can raise.
#include "match/ScoreTally.h"

#include <gtest/gtest.h>

#include <vector>

using Zibbet::ScoreTally;

namespace {

// Feeds sequences of score reports into a ScoreTally and compares the two views it keeps. One
// holds the latest score of each bag, from which the totals and the winner follow; the other is a
// running sum that counts every report, repeated ones included. The table runs each sequence
// through a new tally, and the single tests after it cover the return value of Report and the two
// ways of clearing.
struct Report {
    int player, bag, score;
};

struct TallyCase {
    const char* name;
    // Order matters here, because a later report for the same player and bag replaces the earlier
    // score.
    std::vector<Report> reports;
    // Only bags that were reported appear, in order of bag number, so bags 3, 1, 2 with scores 3,
    // 1, 2 are listed as {1, 2, 3}.
    std::vector<int> playerBags, opponentBags;
    int playerTotal, opponentTotal;
    int playerSum, opponentSum; // every report counted
    bool playerWins;
};

// The case with a lower re-report shows which view decides the match: the opponent's bag goes from
// 3 to 1, leaving a total of 1 and a sum of 4. The player wins with 2 against 1, although the sums
// stand at 2 against 4.
const TallyCase CASES[] = {
    {"nothing thrown is a tie the player wins", {}, {}, {}, 0, 0, 0, 0, true},
    {"one bag each", {{0, 0, 3}, {1, 0, 1}}, {3}, {1}, 3, 1, 3, 1, true},
    {"off-board bags score zero but count as thrown",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0}, {0}, 0, 0, 0, 0, true},
    {"equal totals go to the player", {{0, 0, 2}, {1, 0, 1}, {0, 1, 1}, {1, 1, 2}}, {2, 1}, {1, 2}, 3, 3, 3, 3, true},
    {"the opponent ahead by one wins", {{0, 0, 1}, {1, 0, 2}}, {1}, {2}, 1, 2, 1, 2, false},
    {"a knocked bag's new score replaces its old one in the totals",
     {{0, 0, 0}, {1, 0, 1}, {0, 0, 2}}, {2}, {1}, 2, 1, 2, 1, true},
    {"a re-report after a lower one lowers the total but not the running sum",
     {{1, 0, 3}, {1, 0, 1}, {0, 0, 2}}, {2}, {1}, 2, 1, 2, 4, true},
    {"bags listed in bag order whatever the report order",
     {{0, 3, 3}, {0, 1, 1}, {0, 2, 2}}, {1, 2, 3}, {}, 6, 0, 6, 0, true},
    {"reports for a side that does not exist are ignored", {{2, 0, 3}, {-1, 0, 3}, {1, 0, 1}}, {}, {1}, 0, 1, 0, 1, false},
};

class ScoreTallyTable : public ::testing::TestWithParam<TallyCase> {};

TEST_P(ScoreTallyTable, TotalsSumsAndWinner) {
    const TallyCase& c = GetParam();
    ScoreTally tally;
    for (const auto& report : c.reports)
        tally.Report(report.player, report.bag, report.score);
    EXPECT_EQ(tally.BagScores(ScoreTally::PLAYER), c.playerBags);
    EXPECT_EQ(tally.BagScores(ScoreTally::OPPONENT), c.opponentBags);
    EXPECT_EQ(tally.Total(ScoreTally::PLAYER), c.playerTotal);
    EXPECT_EQ(tally.Total(ScoreTally::OPPONENT), c.opponentTotal);
    EXPECT_EQ(tally.ReportedSum(ScoreTally::PLAYER), c.playerSum);
    EXPECT_EQ(tally.ReportedSum(ScoreTally::OPPONENT), c.opponentSum);
    EXPECT_EQ(tally.PlayerWins(), c.playerWins);
}

INSTANTIATE_TEST_SUITE_P(Reports, ScoreTallyTable, ::testing::ValuesIn(CASES), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "one bag each"
    // becomes "one_bag_each". Case names must still differ after this replacement. The cast is
    // needed because isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(ScoreTallyTest, ReportSaysWhetherTheBagsScoreChanged) {
    ScoreTally tally;
    EXPECT_TRUE(tally.Report(0, 0, 1)) << "a first score";
    EXPECT_FALSE(tally.Report(0, 0, 1)) << "the same score again changes no cell";
    EXPECT_EQ(tally.ReportedSum(0), 2) << "but the running sum still counts it";
    EXPECT_TRUE(tally.Report(0, 0, 0));
    // A score of 0 is still a score. An unreported bag also reads as 0, so only IsScored tells the
    // two apart.
    EXPECT_TRUE(tally.IsScored(0, 0));
    EXPECT_FALSE(tally.IsScored(0, 1));
    EXPECT_EQ(tally.BagScore(0, 1), 0);
}

TEST(ScoreTallyTest, ClearingTheBagsKeepsTheRunningSums) {
    ScoreTally tally;
    tally.Report(0, 0, 3);
    tally.Report(1, 0, 1);
    tally.ClearBags(); // a retried match starts with empty cells
    EXPECT_EQ(tally.Total(0), 0);
    EXPECT_TRUE(tally.BagScores(1).empty());
    EXPECT_EQ(tally.ReportedSum(0), 3);
    // Unlike ClearBags, Clear drops the running sums as well.
    tally.Clear();
    EXPECT_EQ(tally.ReportedSum(0), 0);
}

} // namespace
