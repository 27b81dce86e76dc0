/*
 * Turns the owning object's forward axis into a unit-length light direction.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"

namespace Engine {

glm::vec3 DirectionalLight::direction() const { return glm::normalize(transform().forward()); }

} // namespace Engine
