#pragma once

#include "engine/platform/PhoneScreen.h"

#include <glm/glm.hpp>

namespace Zibbet {

// Turns a swipe (reference-screen units: x = pixels ÷ 1242, y = pixels ÷ 2688) and its duration into
// the force applied to the bag for one physics step of LAUNCH_STEP_SECONDS.
class ThrowFormula {
public:
    // The reference screen the swipes are measured on (the UI canvas's too).
    static constexpr float REFERENCE_WIDTH = static_cast<float>(Engine::PhoneScreen::REFERENCE_WIDTH);
    static constexpr float REFERENCE_HEIGHT = static_cast<float>(Engine::PhoneScreen::REFERENCE_HEIGHT);

    // The step the force acts for, whatever the physics step of the frame rate in force: the bag
    // scales were tuned at 60 steps a second, and a flick must throw the same at any frame rate.
    static constexpr float LAUNCH_STEP_SECONDS = 1.0f / 60.0f;

    // forceScales are the bag's per-axis scales; controlType is the configuration's control cohort.
    static glm::vec3 Force(glm::vec2 swipe, float timeInterval, int controlType, glm::vec3 forceScales);
};

} // namespace Zibbet
