// The physics tuning: the opponent's reference throws behave as their names say on both boards, and
// the same swipes made by the player's hand do so under both control schemes.
#include "MatchWorld.h"

#include "devkit/ThrowLab.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Zibbet;

namespace {

constexpr int THROWS_PER_QUALITY = 150;

struct Setup {
    int boardSize;
    int controlType;
    bool byHand; // the player's bag and a swipe on the screen, or the opponent's throw
    std::string Name() const {
        return std::string(boardSize ? "large" : "standard") + " board, " +
               (byHand ? "player's hand, control scheme " + std::to_string(controlType) : "opponent");
    }
};

std::array<ThrowLab::Tally, 4> Measure(const Setup& setup) {
    Testing::MatchWorld match(17 + static_cast<std::uint64_t>(setup.boardSize));
    match.config.game.cohortBoardSize = setup.boardSize;
    match.config.game.cohortControlType = setup.controlType;
    ClassicLevel* level = match.Load(0);
    EXPECT_NE(level, nullptr);
    std::array<ThrowLab::Tally, 4> tallies;
    if (!level)
        return tallies;
    level->InstantiatePlayerBoard();
    ThrowLab lab(match.world, *level);
    for (int quality = 0; quality < 4; ++quality)
        for (int i = 0; i < THROWS_PER_QUALITY; ++i) {
            const auto type = static_cast<ThrowType>(quality);
            tallies[static_cast<std::size_t>(quality)].Add(setup.byHand ? lab.ThrowByHand(type) : lab.Throw(type));
        }
    const char* names[] = {"Bad", "Good", "VeryGood", "Perfect"};
    std::printf("%s, %d throws each:\n  quality    0pt   1pt   2pt   3pt   mean\n", setup.Name().c_str(),
                THROWS_PER_QUALITY);
    for (int q = 0; q < 4; ++q) {
        const auto& t = tallies[static_cast<std::size_t>(q)];
        std::printf("  %-9s %4.0f%% %4.0f%% %4.0f%% %4.0f%%  %.2f%s\n", names[q], 100 * t.Share(0), 100 * t.Share(1),
                    100 * t.Share(2), 100 * t.Share(3), t.Mean(), t.unfinished ? "  (some did not rest)" : "");
    }
    return tallies;
}

// Perfect rests in the hole, and the mean score falls strictly from Perfect to Bad.
void ExpectTheAims(const Setup& setup) {
    SCOPED_TRACE(setup.Name());
    const auto t = Measure(setup);
    for (const auto& tally : t)
        EXPECT_EQ(tally.unfinished, 0);
    EXPECT_GE(t[3].Share(3), 0.95);                                // Perfect: in the hole
    EXPECT_GT(t[2].Share(2), 0.5);                                 // VeryGood: mostly the band around it
    EXPECT_GT(t[1].Share(1) + t[1].Share(2) + t[1].Share(3), 0.5); // Good: mostly on the board
    EXPECT_GT(t[0].Share(0), 0.5);                                 // Bad: mostly off it
    for (std::size_t q = 0; q < 3; ++q)
        EXPECT_LT(t[q].Mean(), t[q + 1].Mean()) << "quality " << q;
}

TEST(ThrowTuningTest, StandardBoardReferenceThrows) { ExpectTheAims({0, 0, false}); }

TEST(ThrowTuningTest, LargeBoardReferenceThrows) { ExpectTheAims({1, 0, false}); }

TEST(ThrowTuningTest, BothControlSchemesThrowTheReferenceSwipesAlike) {
    for (int boardSize : {0, 1})
        for (int controlType : {0, 1})
            ExpectTheAims({boardSize, controlType, true});
}

} // namespace
