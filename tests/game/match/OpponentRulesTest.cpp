// The opponent's difficulty, rank, throw-quality draw, let-win rule and swipe tables.
#include "match/EnemySwipeTable.h"
#include "match/OpponentRules.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace Zibbet;

namespace {

// Pins the rules behind the opponent's strength and aim to tables of expected values. The fixed
// rules are compared case by case, while the random ones are seeded first and then sampled
// hundreds or thousands of times, so a run can be repeated. The sampled tests check two things
// together: that no draw leaves its range, and that the range or its options are really reached.
// ExpectTable does this for swipes on both boards, except where x depends on y and the test
// samples by hand.
TEST(OpponentRulesTest, DifficultyFormula) {
    struct Case {
        int progression, highest, gameplay;
        LevelDifficulty expected;
    };
    using D = LevelDifficulty;
    // The rows at progression 37 separate the other two inputs: highest alone lifts Hard to
    // VeryHard, gameplay alone lowers it to Normal, and both together cancel out at Hard.
    // Difficulty does not simply grow with progression, since 20 gives Hard but 25 gives VeryEasy.
    const Case cases[] = {
        {0, 0, 0, D::VeryEasy}, {1, 0, 0, D::VeryEasy}, {2, 0, 0, D::Easy}, {3, 0, 0, D::VeryEasy},
        {4, 0, 0, D::VeryEasy}, {2, 0, 1, D::VeryEasy}, {5, 0, 0, D::Easy}, {10, 0, 0, D::Normal},
        {15, 0, 0, D::Normal},  {20, 0, 0, D::Hard},    {25, 0, 0, D::VeryEasy},
        {37, 1, 1, D::Hard},    {37, 0, 1, D::Normal},  {37, 1, 0, D::VeryHard}, {37, 0, 0, D::Hard},
        {70, 1, 0, D::Champion}, {72, 1, 0, D::God},    {122, 1, 0, D::God},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpponentRules::ClassicDifficulty(c.progression, c.highest, c.gameplay), c.expected)
            << "p=" << c.progression << " highest=" << c.highest << " gameplay=" << c.gameplay;
}

TEST(OpponentRulesTest, RankBoundsTruncateAndTheRankNeverFallsBelowOne) {
    EXPECT_EQ(OpponentRules::RankBounds(LevelDifficulty::VeryEasy, 1.0f), std::make_pair(0, 0));
    EXPECT_EQ(OpponentRules::RankBounds(LevelDifficulty::Normal, 10.0f), std::make_pair(8, 10));
    EXPECT_EQ(OpponentRules::RankBounds(LevelDifficulty::Champion, 7.0f), std::make_pair(11, 12));
    EXPECT_EQ(OpponentRules::RankBounds(LevelDifficulty::God, 3.0f), std::make_pair(30, 33));
    // The bounds for this call are (0, 0), as checked above, so the range is empty and its low
    // bound of 0 still has to be raised to 1.
    EXPECT_EQ(OpponentRules::DrawRank(LevelDifficulty::VeryEasy, 1), 1);
    EXPECT_EQ(OpponentRules::DrawRank(LevelDifficulty::Easy, 2), 1); // [1, 1): the low bound, raised to 1
    Engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int rank = OpponentRules::DrawRank(LevelDifficulty::Hard, 50);
        EXPECT_GE(rank, 50);
        EXPECT_LT(rank, 60);
        seen.insert(rank);
    }
    // All ten ranks from 50 to 59 must turn up, which together with the limits in the loop fixes
    // the range as [50, 60). With 400 even draws the chance of missing one is negligible.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(OpponentRulesTest, LetWinRule) {
    // The cases sit on both sides of each step: a lead up to 1 gives Bad, exactly 2 gives Good,
    // and 3 or more gives VeryGood.
    const std::pair<int, ThrowType> cases[] = {{-4, ThrowType::Bad}, {0, ThrowType::Bad},  {1, ThrowType::Bad},
                                               {2, ThrowType::Good}, {3, ThrowType::VeryGood}, {9, ThrowType::VeryGood}};
    for (const auto& [lead, expected] : cases)
        EXPECT_EQ(OpponentRules::ThrowTypeToLetWin(lead), expected) << lead;
}

TEST(OpponentRulesTest, WeightedDrawWalksTheWeightsInOrder) {
    // The running sums are 2, 2, 5 and 6, so r of 0 to 1 is Bad, 2 to 4 is VeryGood and 5 is
    // Perfect. Good has weight 0 and is skipped. An r of 6 equals the sum, lies past the last
    // weight and falls back to Bad.
    const std::vector<int> weights{2, 0, 3, 1};
    const std::pair<int, ThrowType> cases[] = {{0, ThrowType::Bad}, {1, ThrowType::Bad}, {2, ThrowType::VeryGood},
                                               {4, ThrowType::VeryGood}, {5, ThrowType::Perfect}, {6, ThrowType::Bad}};
    for (const auto& [r, expected] : cases)
        EXPECT_EQ(OpponentRules::ThrowTypeForDraw(r, weights), expected) << r;
    EXPECT_EQ(OpponentRules::WeightSum(weights), 6);
    EXPECT_EQ(OpponentRules::ThrowTypeForDraw(0, {0, 0, 0, 0}), ThrowType::Bad);
}

struct Range {
    float low, high;
    // Both ends count as inside, so a range such as {670, 670} accepts exactly one value.
    bool Contains(float v) const { return v >= low && v <= high; }
};

// Every draw lies in one of the table's options, and every option is drawn.
void ExpectTable(ThrowType type, int boardSize, std::vector<Range> xs, std::vector<Range> ys, bool integerX) {
    Engine::Random::Seed(11);
    std::set<std::size_t> xSeen, ySeen;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 swipe = EnemySwipeTable::Draw(type, boardSize);
        bool inX = false, inY = false;
        // The index of the matching option is stored, not the drawn value, so the set sizes after
        // the loop tell how many options were hit.
        for (std::size_t k = 0; k < xs.size(); ++k)
            if (xs[k].Contains(swipe.x)) { inX = true; xSeen.insert(k); }
        for (std::size_t k = 0; k < ys.size(); ++k)
            if (ys[k].Contains(swipe.y)) { inY = true; ySeen.insert(k); }
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
        // table.
        ASSERT_TRUE(inX && inY) << static_cast<int>(type) << " board " << boardSize << ": " << swipe.x << "," << swipe.y;
        if (integerX) {
            // Tables of whole numbers end one below a round limit, as in {-200, 199}, and a
            // fractional x would show that the draw had become continuous.
            ASSERT_EQ(swipe.x, std::floor(swipe.x));
        }
    }
    EXPECT_EQ(xSeen.size(), xs.size());
    EXPECT_EQ(ySeen.size(), ys.size());
}

TEST(EnemySwipeTableTest, LargeBoardTable) {
    ExpectTable(ThrowType::Bad, 1, {{-250, 250}}, {{675, 725}, {360, 390}}, false);
    ExpectTable(ThrowType::Good, 1, {{-140, 140}}, {{545, 610}}, false);
    ExpectTable(ThrowType::VeryGood, 1, {{50, 199}, {-200, -51}}, {{600, 650}}, true);
    ExpectTable(ThrowType::Perfect, 1, {{-5, 5}}, {{670, 670}}, false);
}

TEST(EnemySwipeTableTest, StandardBoardTable) {
    ExpectTable(ThrowType::Bad, 0, {{-200, 199}}, {{700, 715}, {380, 460}}, true);
    ExpectTable(ThrowType::Good, 0, {{-140, 140}}, {{665, 675}, {520, 550}}, false);
    ExpectTable(ThrowType::Perfect, 0, {{-5, 5}}, {{620, 620}}, false);
    // VeryGood: long throws stay off the centre line, short ones may go anywhere within 120.
    Engine::Random::Seed(5);
    // ExpectTable judges x and y apart, but here the allowed x depends on y, so the pairs are
    // checked by hand.
    int longThrows = 0, shortThrows = 0;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 s = EnemySwipeTable::Draw(ThrowType::VeryGood, 0);
        if (s.y >= 640.0f && s.y <= 650.0f) {
            ++longThrows;
            ASSERT_TRUE(std::abs(s.x) >= 70.0f && std::abs(s.x) <= 120.0f) << s.x;
        } else {
            ASSERT_TRUE(s.y >= 560.0f && s.y <= 590.0f) << s.y;
            ++shortThrows;
            ASSERT_LE(std::abs(s.x), 120.0f);
            // Only the lowest short throws may cross the centre: y 565 with x 0 passes, while y
            // 580 needs x at least 70 to either side.
            if (s.y >= 570.0f) {
                ASSERT_GE(std::abs(s.x), 70.0f);
            }
        }
    }
    // Each kind must take more than 800 of the 2000 draws, so neither may fall to 40 percent or
    // below.
    EXPECT_GT(longThrows, 800);
    EXPECT_GT(shortThrows, 800);
}

} // namespace
