/*
 * Works out the opponent's difficulty, rank and throw quality from plain numbers, with no state
 * between calls. The difficulty picks a pair of multipliers that turn the player's rank into
 * bounds, and DrawRank draws within them. Throw quality comes either from the player's lead or
 * from walking a list of weights.
 */
#include "match/OpponentRules.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <array>

namespace Zibbet {

LevelDifficulty OpponentRules::ClassicDifficulty(int p, int cohortHighestDifficulty, int cohortGameplayType) {
    p = std::max(p, 0);
    const int b = (p / 5) % 5;
    // For p = 27, b is 0 and a non-zero cohort adds 27 / 25 = 1; as 27 % 5 is 2, base gameplay
    // makes it 2.
    int d = cohortHighestDifficulty != 0 ? b + std::min(p / 25, 2) : (b > 2 ? b - 1 : b);
    if (cohortGameplayType == 0 && p % 5 == 2)
        d += 1;
    return static_cast<LevelDifficulty>(std::clamp(d, 0, LEVEL_DIFFICULTY_COUNT - 1));
}

std::pair<int, int> OpponentRules::RankBounds(LevelDifficulty difficulty, float playerRank) {
    static constexpr std::array<std::pair<float, float>, LEVEL_DIFFICULTY_COUNT> MULTIPLIERS{{
        {0.4f, 0.6f}, {0.6f, 0.8f}, {0.8f, 1.0f}, {1.0f, 1.2f},
        {1.2f, 1.4f}, {1.4f, 1.6f}, {1.6f, 1.8f}, {10.0f, 11.0f},
    }};
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(difficulty), 0, LEVEL_DIFFICULTY_COUNT - 1));
    const auto [low, high] = MULTIPLIERS[index];
    return {static_cast<int>(low * playerRank), static_cast<int>(high * playerRank)};
}

int OpponentRules::DrawRank(LevelDifficulty difficulty, std::uint64_t playerRank) {
    const auto [low, high] = RankBounds(difficulty, static_cast<float>(playerRank));
    const int rank = high <= low ? low : Engine::Random::Range(low, high);
    // Truncation can give 0: rank 1 at the lowest difficulty has bounds 0 and 0.
    return rank < 2 ? 1 : rank;
}

ThrowType OpponentRules::ThrowTypeToLetWin(int lead) {
    if (lead < 2)
        return ThrowType::Bad;
    return lead == 2 ? ThrowType::Good : ThrowType::VeryGood;
}

ThrowType OpponentRules::ThrowTypeForDraw(int r, const std::vector<int>& weights) {
    for (std::size_t i = 0; i < weights.size() && i < 4; ++i) {
        if (r < weights[i])
            return static_cast<ThrowType>(i);
        // With weights 10, 20, 30, 40, a draw of 35 leaves 25, then 5, which is VeryGood.
        r -= weights[i];
    }
    return ThrowType::Bad;
}

int OpponentRules::WeightSum(const std::vector<int>& weights) {
    int sum = 0;
    for (int weight : weights)
        sum += weight;
    return sum;
}

} // namespace Zibbet
