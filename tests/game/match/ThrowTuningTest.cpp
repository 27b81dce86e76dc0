// The physics tuning: the opponent's reference throws behave as their names say on the real board.
#include "MatchWorld.h"

#include "devkit/ThrowLab.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Zibbet;

namespace {

constexpr int THROWS_PER_QUALITY = 150;

std::array<ThrowLab::Tally, 4> MeasureBoard(int boardSize) {
    Testing::MatchWorld match(17 + static_cast<std::uint64_t>(boardSize));
    match.config.game.cohortBoardSize = boardSize;
    ClassicLevel* level = match.Load(0);
    EXPECT_NE(level, nullptr);
    std::array<ThrowLab::Tally, 4> tallies;
    if (!level)
        return tallies;
    level->InstantiatePlayerBoard();
    ThrowLab lab(match.world, *level);
    for (int quality = 0; quality < 4; ++quality)
        for (int i = 0; i < THROWS_PER_QUALITY; ++i)
            tallies[static_cast<std::size_t>(quality)].Add(lab.Throw(static_cast<ThrowType>(quality)));
    const char* names[] = {"Bad", "Good", "VeryGood", "Perfect"};
    std::printf("%s board, %d throws each:\n  quality    0pt   1pt   2pt   3pt   mean\n",
                boardSize ? "large" : "standard", THROWS_PER_QUALITY);
    for (int q = 0; q < 4; ++q) {
        const auto& t = tallies[static_cast<std::size_t>(q)];
        std::printf("  %-9s %4.0f%% %4.0f%% %4.0f%% %4.0f%%  %.2f%s\n", names[q], 100 * t.Share(0), 100 * t.Share(1),
                    100 * t.Share(2), 100 * t.Share(3), t.Mean(), t.unfinished ? "  (some did not rest)" : "");
    }
    return tallies;
}

TEST(ThrowTuningTest, StandardBoardReferenceThrows) {
    const auto t = MeasureBoard(0);
    for (const auto& tally : t)
        EXPECT_EQ(tally.unfinished, 0);
    EXPECT_GE(t[3].Share(3), 0.95);                     // Perfect: in the hole
    EXPECT_GT(t[2].Share(2), 0.5);                      // VeryGood: mostly the band around the hole
    EXPECT_GT(t[1].Share(1) + t[1].Share(2) + t[1].Share(3), 0.5); // Good: mostly on the board
    EXPECT_GT(t[0].Share(0), 0.5);                      // Bad: mostly off it
    for (int q = 0; q < 3; ++q)
        EXPECT_LT(t[static_cast<std::size_t>(q)].Mean(), t[static_cast<std::size_t>(q + 1)].Mean());
}

} // namespace

namespace {

TEST(ThrowTuningTest, LargeBoardReferenceThrows) {
    const auto t = MeasureBoard(1);
    for (const auto& tally : t)
        EXPECT_EQ(tally.unfinished, 0);
    EXPECT_GT(t[2].Share(2) + t[2].Share(3), 0.5);
    EXPECT_GT(t[1].Share(1) + t[1].Share(2) + t[1].Share(3), 0.5);
    EXPECT_GT(t[0].Share(0), 0.5);
}

} // namespace
