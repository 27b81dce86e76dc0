#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A ball around the collider's centre; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool forDynamicBody) override;

private:
    float m_radius = 0.5f;
};

} // namespace Engine
