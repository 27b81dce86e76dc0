/*
 * Builds a Bullet sphere from the stored radius and the collider's scale, keeping radii at zero or
 * above and ignoring the sign of mirrored scales.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale, bool) {
    const glm::vec3 size = glm::abs(scale);
    return std::make_unique<btSphereShape>(m_radius * std::max({size.x, size.y, size.z}));
}

} // namespace Engine
