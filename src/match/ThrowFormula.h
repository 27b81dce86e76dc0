#pragma once

#include <glm/glm.hpp>

namespace Zibbet {

// Turns a swipe (reference-screen units: x = pixels ÷ 1242, y = pixels ÷ 2688) and its duration into
// the force applied to the bag for one physics step.
class ThrowFormula {
public:
    static constexpr float REFERENCE_WIDTH = 1242.0f;
    static constexpr float REFERENCE_HEIGHT = 2688.0f;

    // forceScales are the bag's per-axis scales; controlType is the configuration's control cohort.
    static glm::vec3 Force(glm::vec2 swipe, float timeInterval, int controlType, glm::vec3 forceScales);
};

} // namespace Zibbet
