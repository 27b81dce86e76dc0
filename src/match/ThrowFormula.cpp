#include "match/ThrowFormula.h"

#include <algorithm>

namespace Zibbet {

glm::vec3 ThrowFormula::Force(glm::vec2 swipe, float timeInterval, int controlType, glm::vec3 forceScales) {
    const float forward = swipe.y * REFERENCE_HEIGHT * 1.2f;
    float z;
    if (controlType == 0) {
        z = (forward + 1.0f / std::max(timeInterval, 1.0f)) * forceScales.z;
    } else {
        // Slow swipes lose up to a third of their forward force.
        const float slowDown = timeInterval < 0.5f ? 1.0f : 1.0f + std::min(timeInterval - 0.5f, 0.5f);
        z = (forward + 1.0f) * forceScales.z / slowDown;
    }
    return {swipe.x * forceScales.x * REFERENCE_WIDTH, swipe.y * forceScales.y * REFERENCE_HEIGHT, z};
}

} // namespace Zibbet
