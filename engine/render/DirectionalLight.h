#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace Engine {

// Sunlight: parallel rays along the object's forward axis. The renderer uses the first enabled one.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.6f; // 0 no shadow … 1 black shadow

    glm::vec3 direction() const; // where the light travels
};

} // namespace Engine
