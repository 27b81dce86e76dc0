#pragma once

#include "content/ContentModel.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine {
class GameObject;
}

namespace Zibbet {

// A bag model shaped like a horseshoe: a U of three flat steel bars, the bend towards the board.
// Its bars are its colliders, so a shoe can ring a hole the way a cushion cannot; the model's
// CheckHorseShoeObject switches the bag's own capsule off.
class HorseshoeBag {
public:
    static constexpr const char* STYLE = "horseshoe";
    static constexpr float LENGTH = 0.5f;
    static constexpr float BAR = 0.12f; // how wide each bar is

    struct Bar {
        glm::vec3 center;
        glm::vec3 size;
    };

    static bool Is(const ContentModel& model) { return model.style == STYLE; }
    // Left arm, right arm, bend, in the model's frame (z along the throw).
    static std::array<Bar, 3> Bars(const ContentModel& model);
    // The shoe's colliders and its capsule switch on the model's root.
    static void Build(Engine::GameObject& modelRoot, const ContentModel& model);
};

} // namespace Zibbet
