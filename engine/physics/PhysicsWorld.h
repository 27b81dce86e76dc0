#pragma once

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/Collision.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class btBroadphaseInterface;
struct btBroadphasePair;
class btCollisionDispatcher;
class btCollisionShape;
struct btDispatcherInfo;
class btTransform;
class btCollisionObject;
struct btCollisionObjectWrapper;
class btManifoldPoint;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace Engine {

class Collider;
class Component;
class RigidBody;

// The 3D physics of a world, on Bullet: one simulation step per fixed step, gravity −9.81 on y.
// After each step it writes the bodies' poses to their transforms and reports contacts:
//   OnCollisionEnter when two solid colliders start touching,
//   OnTriggerEnter, OnTriggerStay (every step of the overlap, the first one included) and
//   OnTriggerExit for a trigger collider and anything overlapping it.
// Reports go to every component of the collider's object and, when the collider is part of a body
// on another object, of the body's object too, whether or not the component is enabled: a script
// that switched off its per-frame work still hears about its contacts. A collider switched off
// (or whose object is deactivated or destroyed) leaves at once and gets no exit report.
// Bodies that lie still for a while fall asleep and wake when touched, pushed or moved; their
// trigger stays go on while they sleep.
// Obtain it with World::Current().GetSystem<PhysicsWorld>().
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static constexpr float kGravity = -9.81f;

    void OnFixedStep(float fixedDelta) override;

    glm::vec3 gravity() const { return m_gravity; }
    void SetGravity(const glm::vec3& gravity);

    // Colliders touching the sphere, each once, in creation order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, bool includeTriggers = true);

    std::size_t colliderCount() const { return m_colliders.size(); }
    std::size_t bodyCount() const { return m_bodies.size(); }

private:
    friend class Collider;
    friend class RigidBody;

    struct PairState {
        Collider* a = nullptr; // the lower serial
        Collider* b = nullptr;
        float closest = 0.0f;
        bool trigger = false;
        std::vector<ContactPoint> contacts; // seen from a
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // Pairs by key, kept from step to step with their contact buffers so that gathering the pairs
    // of a step allocates nothing once the scene has settled. Only the first `size` entries count.
    struct PairList {
        std::vector<std::pair<PairKey, PairState>> entries;
        std::size_t size = 0;
        PairState& FindOrAdd(PairKey key, bool& added);
        PairState& Add(PairKey key); // a key not in the list yet
        const PairState* Find(PairKey key) const; // once sorted
        void Sort();
        template <class Drop> void EraseIf(Drop&& drop);
    };
    struct Report;

    // Called by the components as they are enabled and disabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void RebuildCollider(Collider& collider); // shape or trigger flag changed
    void RebuildBody(RigidBody& body);        // colliders or settings changed

    RigidBody* FindBody(const Collider& collider) const;
    void Attach(Collider& collider) { Attach(collider, FindBody(collider), true); }
    void Detach(Collider& collider);
    void AddOwnObject(Collider& collider);
    void Attach(Collider& collider, RigidBody* body, bool rebuildBody);
    void ApplyBodySettings(RigidBody& body);
    void ForgetPairs(const Collider& collider);

    bool SyncPoses(); // true when something had moved
    void WakeBodiesTouching(const btCollisionObject& object);
    void ApplyPendingForces(float step);
    void WriteBackPoses();
    void GatherTouchingPairs(PairList& pairs) const;
    const std::vector<Report>& UpdatePairs(); // the step's reports, in a buffer kept from step to step
    const std::vector<Report>& RepeatStays(); // the same, after a step in which nothing moved
    void Deliver(const std::vector<Report>& reports);
    // Calls every live component of the collider's object and of its body's, but those whose
    // `idleHook` (a Component IDLE_ bit, or 0) shows the callback is not overridden.
    template <class F> void Send(const Collider& collider, unsigned char idleHook, F&& call);
    static glm::vec3 VelocityOf(const Collider& collider);
    static Collider* Resolve(const btCollisionObject* object, int childIndex);
    // Every collider an object stands for, with its shape and world pose.
    template <class F> static void ForEachPart(const btCollisionObject& object, F&& visit);
    void GatherTriggerPairs(PairList& pairs) const;
    bool StillSinceLastPairUpdate(const btCollisionObject& object) const;
    static void SkipTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                                 const btCollisionObjectWrapper* b, int partB, int indexB);

    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    glm::vec3 m_gravity{0.0f, kGravity, 0.0f};
    float m_lastStep = 1.0f / 60.0f;

    std::vector<Collider*> m_colliders; // in the world, in the order they joined
    std::vector<RigidBody*> m_bodies;
    PairList m_touching; // pairs touching after the last step, sorted
    PairList m_gathered; // this step's, swapped with m_touching once compared
    std::uint64_t m_pairUpdates = 0;
    bool m_changed = true; // objects added, removed, rebuilt or moved since the last step
    std::vector<Report> m_reports;
    std::vector<Ref<Component>> m_receivers; // of the reports being delivered
};

} // namespace Engine
