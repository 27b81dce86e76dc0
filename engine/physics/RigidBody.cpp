/*
 * Holds a body's settings and motion in its own fields and passes them to the Bullet body when
 * there is one, so the setters also work outside a physics world. Settings go through the physics
 * world, velocities straight to Bullet. Continuous forces add up in pending fields for the next
 * step, while impulses and velocity changes go through the velocity setters, which also zero the
 * frozen axes.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine {

using BulletMath::ToBullet;
using BulletMath::ToGlm;

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // The world lists its bodies by raw pointer, so one still in it must leave before its memory
    // goes.
    if (m_physics)
        m_physics->RemoveBody(*this);
}

void RigidBody::OnEnable() { gameObject().world().GetSystem<PhysicsWorld>().AddBody(*this); }

void RigidBody::OnDisable() {
    if (m_physics)
        m_physics->RemoveBody(*this);
    // Forces not yet applied are dropped, or a body enabled again would start with an old push.
    m_pendingForce = m_pendingTorque = glm::vec3(0.0f);
}

void RigidBody::SetMass(float mass) {
    // The floor keeps the division by mass in AddForce finite: 0 or a negative mass becomes 1e-6.
    m_mass = std::max(mass, 1e-6f);
    if (m_physics)
        m_physics->ApplyBodySettings(*this);
}

void RigidBody::SetDrag(float drag) { m_drag = std::max(drag, 0.0f); }
void RigidBody::SetAngularDrag(float angularDrag) { m_angularDrag = std::max(angularDrag, 0.0f); }

void RigidBody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    if (m_physics)
        m_physics->ApplyBodySettings(*this);
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (m_isKinematic == kinematic)
        return;
    // Set before the rebuild, which reads the body's settings.
    m_isKinematic = kinematic;
    if (m_physics)
        m_physics->RebuildBody(*this); // a dynamic body may need other shapes (convex only)
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
    // Stored first, because the setters below mask with it: under FreezePositionY a velocity of
    // (3, 2, 0) becomes (3, 0, 0).
    m_constraints = constraints;
    // A frozen axis stops at once: no motion left over along it.
    SetVelocity(velocity());
    SetAngularVelocity(angularVelocity());
    if (m_physics)
        m_physics->ApplyBodySettings(*this);
}

glm::vec3 RigidBody::LinearFactor() const {
    return {HasFlag(m_constraints, RigidBodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(m_constraints, RigidBodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(m_constraints, RigidBodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

glm::vec3 RigidBody::AngularFactor() const {
    return {HasFlag(m_constraints, RigidBodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(m_constraints, RigidBodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(m_constraints, RigidBodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

glm::vec3 RigidBody::velocity() const {
    return m_rigidBody ? ToGlm(m_rigidBody->getLinearVelocity()) : m_velocity;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    m_velocity = velocity * LinearFactor();
    if (m_rigidBody && !m_isKinematic) {
        m_rigidBody->setLinearVelocity(ToBullet(m_velocity));
        // Bullet does not wake a body when its velocity is set, and a sleeping one would not move.
        m_rigidBody->activate(true);
    }
}

bool RigidBody::isSleeping() const { return m_rigidBody && !m_isKinematic && !m_rigidBody->isActive(); }

void RigidBody::Sleep() {
    m_velocity = m_angularVelocity = glm::vec3(0.0f);
    if (!m_rigidBody || m_isKinematic)
        return;
    // Written directly, since SetVelocity would wake the body again.
    m_rigidBody->setLinearVelocity(btVector3(0, 0, 0));
    m_rigidBody->setAngularVelocity(btVector3(0, 0, 0));
    m_rigidBody->setActivationState(ISLAND_SLEEPING);
}

glm::vec3 RigidBody::angularVelocity() const {
    return m_rigidBody ? ToGlm(m_rigidBody->getAngularVelocity()) : m_angularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    m_angularVelocity = angularVelocity * AngularFactor();
    if (m_rigidBody && !m_isKinematic) {
        m_rigidBody->setAngularVelocity(ToBullet(m_angularVelocity));
        m_rigidBody->activate(true);
    }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (m_isKinematic)
        return;
    // With mass 2, an Acceleration of 3 adds 6 newtons to the pending sum, while an Impulse of 6
    // adds 3 to the velocity at once.
    switch (mode) {
    case ForceMode::Force: m_pendingForce += force; break;
    case ForceMode::Acceleration: m_pendingForce += force * m_mass; break;
    case ForceMode::Impulse: SetVelocity(velocity() + force / m_mass); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_isKinematic)
        return;
    switch (mode) {
    case ForceMode::Force: m_pendingTorque += torque; break;
    // Applied at once as one step's worth of change, which needs no inertia: 10 over a step of
    // 0.02 adds 0.2.
    case ForceMode::Acceleration: SetAngularVelocity(angularVelocity() + torque * Time::fixedDeltaTime()); break;
    case ForceMode::Impulse:
        // The inertia is held by the Bullet body, so without one the impulse is dropped.
        if (m_rigidBody)
            SetAngularVelocity(angularVelocity() + ToGlm(m_rigidBody->getInvInertiaTensorWorld() * ToBullet(torque)));
        break;
    case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
    }
}

btTransform RigidBody::ObjectPose() const { return ToBullet(transform().position(), transform().rotation()); }

btTransform RigidBody::SimulatedPose() const { return ObjectPose() * m_shapeOffset; }

glm::vec3 RigidBody::position() const {
    if (!m_rigidBody)
        return transform().position();
    // Undoes SimulatedPose: with no rotation and an offset of (0, 1, 0), a simulated body at (10,
    // 1, 0) gives (10, 0, 0).
    return ToGlm((m_rigidBody->getWorldTransform() * m_shapeOffset.inverse()).getOrigin());
}

} // namespace Engine
