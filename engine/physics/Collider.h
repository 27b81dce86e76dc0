#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace Engine {

class PhysicsWorld;
class RigidBody;

// The shape an object has for the physics world. A collider on a rigid body's object or on one of
// its children is part of that body; any other is static and follows its transform. Trigger
// colliders take part in no contact response and report enter / stay / exit instead. The collider
// joins the world when it is enabled on an active object and leaves it at once when switched off.
// Its size takes the object's scale when it joins and whenever one of its shape settings changes.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    const PhysicsMaterial& material() const { return m_material; }
    void SetMaterial(const PhysicsMaterial& material) { m_material = material; }
    // Offset of the shape from the object's origin, in the object's local space.
    const glm::vec3& center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

    RigidBody* attachedRigidbody() const { return m_body; }
    bool inWorld() const { return m_physics != nullptr; }
    Bounds bounds() const; // world-space box around the shape
    // Creation order: queries and callbacks list colliders in this order, so results never depend
    // on memory layout.
    std::uint64_t serial() const { return m_serial; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape in the collider's own space (centre at the origin), with the world scale of the
    // object already applied. A dynamic body needs a convex shape.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool forDynamicBody) = 0;
    // Shape parameters changed: rebuild the shape if the collider is in the world.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    btTransform ShapePose() const; // world pose of the shape's centre

    bool m_isTrigger = false;
    PhysicsMaterial m_material;
    glm::vec3 m_center{0.0f};
    std::uint64_t m_serial;

    // Owned by the physics world while the collider is in it.
    PhysicsWorld* m_physics = nullptr;
    RigidBody* m_body = nullptr;                     // the body it belongs to or follows
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btCollisionObject> m_object;     // own object when not part of a body's shape
    std::uint64_t m_syncedVersion = ~std::uint64_t{0};
    std::uint64_t m_placedAtPairUpdate = 0; // the world's pair updates done when it last moved or joined
};

} // namespace Engine
