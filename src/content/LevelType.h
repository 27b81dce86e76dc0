#pragma once

#include <cstdint>

namespace Zibbet {

// Tells the other subsystems how to treat a level (analytics, score feedback, result screens).
enum class LevelType : std::int32_t {
    BaseLevel = 0,
    ClassicLevel = 1,
    TournamentLevel = 2,
    MoneyBonusLevel = 3,
    DistanceScoreLevel = 4,
};

} // namespace Zibbet
