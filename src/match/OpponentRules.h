#pragma once

#include "match/LevelDifficulty.h"
#include "match/ThrowType.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Zibbet {

// The opponent's choices that depend on numbers only: its difficulty, its rank and the quality of
// each throw. The classic level feeds them from the saved data and the configuration.
class OpponentRules {
public:
    // A cycle of five steps of five levels each; the third level of a block is one step harder in
    // the base gameplay.
    static LevelDifficulty ClassicDifficulty(int levelProgression, int cohortHighestDifficulty, int cohortGameplayType);

    // [low, high) of the opponent's rank around the player's, truncated towards zero.
    static std::pair<int, int> RankBounds(LevelDifficulty difficulty, float playerRank);
    // A draw in RankBounds (the low bound when the range is empty); never below 1.
    static int DrawRank(LevelDifficulty difficulty, std::uint64_t playerRank);

    // While the opponent lets the player win: bad until the player leads by 2, never perfect.
    static ThrowType ThrowTypeToLetWin(int playerLead);

    // The quality for a draw r in [0, sum of weights); weights are Bad, Good, VeryGood, Perfect.
    static ThrowType ThrowTypeForDraw(int r, const std::vector<int>& weights);
    static int WeightSum(const std::vector<int>& weights);
};

} // namespace Zibbet
