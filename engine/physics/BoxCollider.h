#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of the given size (object-local, before scale) around the collider's centre.
class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return m_size; }
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool forDynamicBody) override;

private:
    glm::vec3 m_size{1.0f};
};

} // namespace Engine
