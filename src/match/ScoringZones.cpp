#include "match/ScoringZones.h"

namespace Zibbet {

int ScoringZones::PlateScore(float x, float z) {
    const bool holeRow = z >= 20.5f && z <= 21.5f;
    if (holeRow && x >= -0.5f && x <= 0.5f)
        return HOLE;
    if (holeRow || (z >= 18.7f && z <= 22.7f))
        return BAND;
    return BOARD;
}

} // namespace Zibbet
