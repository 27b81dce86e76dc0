/*
 * Ties a component's enabled state to the physics world and turns setting changes into shape
 * rebuilds. Enabling registers the collider, which sets m_physics; from then on the setters here
 * make the world rebuild it, while outside the world they only store the value for the next join.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {

namespace {
std::uint64_t g_nextSerial = 0;
}

Collider::Collider() : m_serial(++g_nextSerial) {}

Collider::~Collider() {
    if (m_physics)
        m_physics->RemoveCollider(*this);
}

void Collider::OnEnable() { gameObject().world().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (m_physics)
        m_physics->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    m_center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (m_physics)
        m_physics->RebuildCollider(*this);
}

btTransform Collider::ShapePose() const {
    const Transform& t = transform();
    const glm::quat rotation = t.rotation();
    // Scale applies first, then rotation, then position: centre (1, 0, 0) at scale 2, turned 90°
    // about Y, lands 2 units along −Z from the object's position.
    return BulletMath::ToBullet(t.position() + rotation * (m_center * t.lossyScale()), rotation);
}

Bounds Collider::bounds() const {
    if (!m_shape)
        return {transform().TransformPoint(m_center), glm::vec3(0.0f)};
    btVector3 low, high;
    m_shape->getAabb(ShapePose(), low, high);
    const glm::vec3 min = BulletMath::ToGlm(low), max = BulletMath::ToGlm(high);
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

} // namespace Engine
