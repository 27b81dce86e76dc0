/*
 * Keeps a non-negative box size and builds its Bullet shape from half extents: size 2 at scale -3
 * gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

namespace Engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    m_size = glm::abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale, bool) {
    return std::make_unique<btBoxShape>(BulletMath::ToBullet(glm::abs(m_size * scale) * 0.5f));
}

} // namespace Engine
