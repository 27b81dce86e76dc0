#pragma once

#include "content/ContentModel.h"

namespace Engine {
class GameObject;
}

namespace Zibbet {

// A throw effect's particles from its model: count, speed, lifetime, size and gravity as the
// catalogue gives them, its palette, and the look its style names (square confetti, glowing
// sparks, soft puffs).
class FxVisual {
public:
    static void Build(Engine::GameObject& root, const ContentModel& model);
};

} // namespace Zibbet
