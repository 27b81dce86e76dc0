#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A cylinder with half-sphere caps along one local axis. height is the whole length, caps included.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    Axis direction() const { return m_direction; }
    void SetDirection(Axis direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool forDynamicBody) override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    Axis m_direction = Axis::Y;
};

} // namespace Engine
