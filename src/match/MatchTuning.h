#pragma once

#include <glm/glm.hpp>

namespace Zibbet {

// The authored physics of the match: the bag, the board and where they stand. Tuned together so
// the opponent's reference throws do what their names say (measured by the tuning tests and the
// simulator): a 620 px swipe flies 21 units into the hole, ranges grow about linearly with the
// swipe thanks to the air drag, and sideways swipes of 70 px and more miss the hole square.
struct MatchTuning {
    // Bag: a flat capsule lying along the throw (it cannot roll down the slanted board).
    static constexpr float BAG_MASS = 1.0f;
    static constexpr float BAG_DRAG = 1.0f;
    static constexpr float BAG_ANGULAR_DRAG = 2.0f;
    static constexpr float BAG_RADIUS = 0.08f;   // half its thickness: a bag at rest lies within 0.1 of a plate
    static constexpr float BAG_LENGTH = 0.5f;
    static constexpr float BAG_FRICTION = 0.9f;
    static constexpr glm::vec3 BAG_FORCE_SCALES{0.66f, 1.805f, 1.789f};

    // Stage, in the level's coordinates. The spawn point is where bags wait and fly from.
    static constexpr glm::vec3 SPAWN_POSITION{0.0f, 1.5f, 0.0f};
    // The board's stand and holder put the standard hole 21 units in front of the spawn point,
    // where a 620 px swipe lands. The level moves the large board's stand to 9.5 and scales it by
    // 1.25, which puts that hole 22.7 units out, where the large board's 670 px reference lands.
    static constexpr float BOARD_STAND_Z = 10.46f;
    static constexpr float BOARD_HOLDER_Z = 10.54f;

    // Board, in the board model's coordinates: the origin lies on the ground under the hole's centre.
    static constexpr float BOARD_HALF_WIDTH = 1.6f;
    static constexpr float BOARD_FRONT = 4.4f;  // ground distance from the hole to the front edge
    static constexpr float BOARD_BACK = 2.3f;   // and to the back edge
    static constexpr float BOARD_SLOPE_DEGREES = 10.0f;
    static constexpr float BOARD_HOLE_HEIGHT = 0.92f; // deck surface height at the hole
    static constexpr float BOARD_HOLE_HALF = 0.45f;
    static constexpr float BOARD_DECK_THICKNESS = 0.1f;
    static constexpr float BOARD_CATCH_DEPTH = 0.3f;  // the catch under the hole, below the deck surface
    static constexpr float BOARD_FRICTION = 0.8f;
    static constexpr float GROUND_FRICTION = 1.0f;
};

} // namespace Zibbet
