#pragma once

#include "engine/platform/PhoneScreen.h"

#include <glm/glm.hpp>

namespace Zibbet {

// Turns a swipe (reference-screen units: x = pixels ÷ 1242, y = pixels ÷ 2688) and its duration into
// the force applied to the bag for one physics step.
class ThrowFormula {
public:
    // The reference screen the swipes are measured on (the UI canvas's too).
    static constexpr float REFERENCE_WIDTH = static_cast<float>(Engine::PhoneScreen::REFERENCE_WIDTH);
    static constexpr float REFERENCE_HEIGHT = static_cast<float>(Engine::PhoneScreen::REFERENCE_HEIGHT);

    // forceScales are the bag's per-axis scales; controlType is the configuration's control cohort.
    static glm::vec3 Force(glm::vec2 swipe, float timeInterval, int controlType, glm::vec3 forceScales);
};

} // namespace Zibbet
