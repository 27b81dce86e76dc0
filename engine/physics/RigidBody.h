#pragma once

#include "engine/core/Component.h"

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,          // newtons, integrated over the next physics step: Δv = F × step ÷ mass
    Acceleration,   // metres per second², integrated over the next step whatever the mass
    Impulse,        // newton-seconds, at once: Δv = I ÷ mass
    VelocityChange, // metres per second, at once whatever the mass
};

// Axes a body may not move along or turn about. Setting constraints replaces the previous set.
enum class RigidBodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidBodyConstraints set, RigidBodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

// A simulated body. Its shape is made of the enabled colliders on its object and the object's
// children. The physics world writes the simulated pose to the transform after each step;
// setting the transform from outside moves (teleports) the body. A kinematic body is moved only
// by its transform and pushes dynamic bodies out of its way.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return m_mass; }
    void SetMass(float mass);
    // Slowing down in proportion to speed: each step loses drag × step of its velocity.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidBodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidBodyConstraints constraints);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const; // radians per second, world axes
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    float speed() const { return glm::length(velocity()); }
    // Still for a while, so the step leaves it be until something touches, pushes or moves it.
    bool isSleeping() const;
    // Stops the body and lets it sleep now rather than after lying still a while; a touch, a push,
    // a new velocity or a move wakes it as usual.
    void Sleep();

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    glm::vec3 position() const; // world position of the body
    bool inWorld() const { return m_physics != nullptr; }
    const std::vector<Collider*>& colliders() const { return m_colliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    glm::vec3 LinearFactor() const;
    glm::vec3 AngularFactor() const;
    btTransform ObjectPose() const;    // the transform's world pose
    btTransform SimulatedPose() const; // where the simulated body is for that pose

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidBodyConstraints m_constraints = RigidBodyConstraints::None;
    glm::vec3 m_velocity{0.0f};        // kept while the body is not in the world
    glm::vec3 m_angularVelocity{0.0f};
    glm::vec3 m_pendingForce{0.0f};    // newtons for the next step
    glm::vec3 m_pendingTorque{0.0f};

    // Owned by the physics world while the body is in it.
    PhysicsWorld* m_physics = nullptr;
    // A single collider is simulated as its own shape, centred on the body (Bullet sweeps only
    // single convex shapes against tunnelling); several form a compound around the object.
    std::vector<Collider*> m_colliders; // the compound's children, by child index
    std::unique_ptr<btCompoundShape> m_compound;
    btTransform m_shapeOffset = btTransform::getIdentity(); // simulated body relative to the object
    std::unique_ptr<btRigidBody> m_rigidBody;
    std::uint64_t m_syncedVersion = ~std::uint64_t{0};
    bool m_asleepAtLastPairUpdate = false;
    glm::vec3 m_velocityBeforeStep{0.0f};
    glm::vec3 m_dampingFor{-1.0f}; // the drag, angular drag and step Bullet's damping was set for
};

} // namespace Engine
