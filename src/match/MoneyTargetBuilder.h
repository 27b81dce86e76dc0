#pragma once

#include "content/LevelDefinition.h"

namespace Engine {
class GameObject;
}

namespace Zibbet {

// Builds a bonus stage's money targets: the trigger volumes that pay, their bursts and, where a
// screen draws them, gold models.
class MoneyTargetBuilder {
public:
    static constexpr float HOLE_HALF = 0.45f;       // a board hole's size, so a holed throw feels the same
    static constexpr float HOLE_DEPTH = 0.4f;       // how high above the field a bag counts as in the hole
    static constexpr float PICKUP_RADIUS = 0.35f;
    static constexpr float BIG_PICKUP_RADIUS = 0.5f;
    static constexpr float HOLE_LABEL_HEIGHT = 0.65f; // the value badge over a hole

    static Engine::GameObject& Build(Engine::GameObject& levelRoot, const MoneyTargetDefinition& target, int index);
};

} // namespace Zibbet
