#include "match/ScoringZones.h"

#include "engine/core/Transform.h"

namespace Zibbet {

int ScoringZones::PlateScore(float x, float z) {
    const bool holeRow = z >= -HOLE_HALF && z <= HOLE_HALF;
    if (holeRow && x >= -HOLE_HALF && x <= HOLE_HALF)
        return HOLE;
    if (holeRow || (z >= BAND_NEAR && z <= BAND_FAR))
        return BAND;
    return BOARD;
}

glm::vec2 ScoringZones::OnBoard(const Engine::Transform& plate, glm::vec3 worldPosition) {
    // Plates are the board model's direct parts (deck, hole opening); the model is the frame.
    const Engine::Transform& board = plate.parent() ? *plate.parent() : plate;
    const glm::vec3 local = board.InverseTransformPoint(worldPosition);
    return {local.x, local.z};
}

} // namespace Zibbet
