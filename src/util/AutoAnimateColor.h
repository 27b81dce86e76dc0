#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine::UI {
class Graphic;
}

// Pulses an image between two colours: the curve, read at game time × speed and clamped to
// [0, 1], mixes them. Without a curve it breathes smoothly once per unit of curve time.
class AutoAnimateColor : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Graphic> img;
    std::array<glm::vec4, 2> colors{glm::vec4(1.0f), glm::vec4(1.0f)};
    Engine::EaseCurve curve;
    float speed = 1.0f;

    void Update() override;
};
