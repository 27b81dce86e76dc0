#include "engine/camera/Camera.h"

#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Camera* Camera::main() {
    return World::Current().FindObjectOfTypeWhere<Camera>(false, [](const Camera& camera) { return camera.isMain; });
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera looks down its +z axis (left-handed view, as the transforms' forward).
    const Transform& t = transform();
    return glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

} // namespace Engine
