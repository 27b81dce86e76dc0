#pragma once

#include <cstdint>

namespace Zibbet {

// How strong the opponent of a classic match is.
enum class LevelDifficulty : std::int32_t {
    VeryEasy = 0,
    Easy = 1,
    Normal = 2,
    Hard = 3,
    VeryHard = 4,
    Pro = 5,
    Champion = 6,
    God = 7,
};

inline constexpr int LEVEL_DIFFICULTY_COUNT = 8;

} // namespace Zibbet
