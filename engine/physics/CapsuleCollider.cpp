/*
 * Builds a Bullet capsule along the chosen axis from a radius and a total height, both kept at
 * zero or above; each setter reports the shape change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    m_direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale, bool) {
    const glm::vec3 size = glm::abs(scale);
    const int axis = static_cast<int>(m_direction);
    // The axis value doubles as a vector index. Along Y with scale (1, 2, 3), radius 0.5 and
    // height 2, the radius becomes 1.5 and the cylinder 4 - 3 = 1.
    const float lengthScale = size[axis];
    const float radiusScale = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    const float radius = m_radius * radiusScale;
    // A capsule shorter than its two caps is a ball.
    const float cylinder = std::max(m_height * lengthScale - 2.0f * radius, 0.0f);
    switch (m_direction) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

} // namespace Engine
