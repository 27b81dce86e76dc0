#pragma once

namespace Zibbet {

// Points of a bag resting on the board, from its position relative to the spawn point.
class ScoringZones {
public:
    static constexpr int HOLE = 3;
    static constexpr int BAND = 2;
    static constexpr int BOARD = 1;
    static constexpr int OFF_BOARD = 0;

    // The score of a bag that touches a plate at local (x, z).
    static int PlateScore(float localX, float localZ);
};

} // namespace Zibbet
