#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}

namespace Zibbet {

// Points of a bag resting on the board, from where it lies in the board's own frame: x sideways and
// z along the throw, the origin under the hole's centre. The zones so move and grow with the board.
class ScoringZones {
public:
    static constexpr int HOLE = 3;
    static constexpr int BAND = 2;
    static constexpr int BOARD = 1;
    static constexpr int OFF_BOARD = 0;

    static constexpr float HOLE_HALF = 0.5f;
    static constexpr float BAND_NEAR = -2.3f; // the band reaches further towards the thrower
    static constexpr float BAND_FAR = 1.7f;

    // The score of a bag that touches a plate at board (x, z).
    static int PlateScore(float boardX, float boardZ);
    // Where a world position lies in the frame of the board that carries `plate` (one of its parts).
    static glm::vec2 OnBoard(const Engine::Transform& plate, glm::vec3 worldPosition);
};

} // namespace Zibbet
