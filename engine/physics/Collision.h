#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    glm::vec3 point{0.0f};  // world position
    glm::vec3 normal{0.0f}; // unit normal pointing from the other collider towards this one
    float separation = 0.0f; // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component learns when one of its colliders starts touching another. The pointers are
// valid for the duration of the callback.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    RigidBody* rigidbody = nullptr; // the body the other collider belongs to, if any
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one (other − this), taken before the impact.
    glm::vec3 relativeVelocity{0.0f};

    GameObject& gameObject() const; // the other collider's object
    Transform& transform() const;
};

} // namespace Engine
