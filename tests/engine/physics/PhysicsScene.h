/*
 * Lets a test place objects in a live world, advance it by frames and read back what was reported.
 * The helpers create objects without naming a world, so the fixture's world has to exist before
 * they are called. Callbacks that arrive while the runner steps end up as entries in a recorder,
 * which the test inspects afterwards.
 */
#pragma once

// A real world with its physics, and builders for the handful of objects the physics tests need.

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PhysicsTests {

using namespace Engine;

// Writes down every contact callback its object receives, with the frame it came in.
class ContactRecorder : public Component {
public:
    // Holds a copy of the other object's tag, so an entry can still be read after that object is
    // gone.
    struct Entry {
        std::string kind;
        std::string otherTag;
        std::uint64_t frame;
    };
    std::vector<Entry> entries;
    // Filled by collision enters alone, so its indexes do not match those of entries, which holds
    // trigger callbacks too.
    std::vector<Collision> collisions;

    // Each match adds 1, as the comparison is a bool. A kind that was never recorded, or is
    // misspelt, gives 0.
    int Count(const std::string& kind) const {
        int count = 0;
        for (const Entry& entry : entries)
            count += entry.kind == kind;
        return count;
    }

    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerStay(Collider& other) override { Record("stay", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Record("collision", *collision.collider);
        collisions.push_back(collision);
    }

private:
    void Record(const std::string& kind, Collider& other) { entries.push_back({kind, other.tag(), Time::frameCount()}); }
};

class PhysicsScene : public ::testing::Test {
protected:
    World world;
    // Keeps hold of world, so it must stay declared after it: members are built in order and
    // destroyed in reverse.
    HeadlessRunner runner{world};

    PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }
    float step() { return world.time().fixedDeltaTime; }

    // Size means full edge lengths: {1, 1, 1} reaches 0.5 from the position. There is no rigid
    // body, so the box stays static until a test adds one.
    GameObject& StaticBox(const std::string& tag, const glm::vec3& position, const glm::vec3& size, bool trigger = false) {
        GameObject& object = GameObject::Create(tag);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return object;
    }

    // A dynamic ball of the given radius, with its rigid body and collider on one object.
    RigidBody& Ball(const std::string& tag, const glm::vec3& position, float radius = 0.25f, float mass = 1.0f) {
        GameObject& object = GameObject::Create(tag);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        auto& body = object.AddComponent<RigidBody>();
        body.SetMass(mass);
        return body;
    }
};

} // namespace PhysicsTests
