#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace Engine {

// A view into the 3D scene: vertical field of view in degrees, clip planes, clear colour.
// The renderer draws through the main camera (the first one marked main).
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    glm::vec4 backgroundColor{0.2f, 0.3f, 0.45f, 1.0f};
    bool isMain = true;

    static Camera* main();
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
};

} // namespace Engine
