#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeOverlap.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

using BulletMath::ToBullet;
using BulletMath::ToGlm;

namespace {

// What a Bullet object's user pointer points at.
enum OwnerKind { kColliderObject = 1, kBodyObject = 2 };

// Broadphase groups: static shapes never pair with each other, triggers never with triggers.
constexpr int kAll = btBroadphaseProxy::AllFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;

// A solid pair starts touching when its shapes meet; it keeps touching while Bullet keeps its
// contact points (they last until the shapes are a little apart), so resting contacts do not
// flicker. Trigger pairs touch exactly while their shapes overlap.
constexpr float kTouchDistance = 0.0f;

// A body slower than this (m/s, rad/s) for half a second falls asleep.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.5f;
constexpr float kSleepAfterSeconds = 0.5f;

// A match has a few bodies and a handful of shapes: pools for that many pairs, not Bullet's 4,096
// (megabytes per world). Past them Bullet allocates each further one on its own, so nothing breaks.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Game drag slows a body by drag × step of its velocity each step; Bullet's damping d keeps
// (1 − d)^step of it. Same loss per step: d = 1 − (1 − drag × step)^(1 / step).
float DampingFor(float drag, float step) {
    const float kept = std::clamp(1.0f - drag * step, 0.0f, 1.0f);
    return 1.0f - std::pow(kept, 1.0f / step);
}

} // namespace

// One callback to deliver after the step, when Bullet's data is no longer walked.
struct PhysicsWorld::Report {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    std::vector<ContactPoint> contacts; // seen from a
};

PhysicsWorld::PhysicsWorld()
    : m_configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_configuration.get())) {
    m_world->setGravity(ToBullet(m_gravity));
    gDeactivationTime = kSleepAfterSeconds; // Bullet's setting is process-wide; every world uses ours
    m_world->setForceUpdateAllAabbs(false); // sleeping and unmoved shapes keep their boxes
    m_dispatcher->setNearCallback(&PhysicsWorld::SkipTriggers);
    gContactAddedCallback = &PhysicsWorld::CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : std::vector<Collider*>(m_colliders))
        RemoveCollider(*collider);
    for (RigidBody* body : std::vector<RigidBody*>(m_bodies))
        RemoveBody(*body);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_gravity = gravity;
    m_world->setGravity(ToBullet(gravity));
    for (RigidBody* body : m_bodies)
        ApplyBodySettings(*body);
}

// ---------------------------------------------------------------------------- membership

void PhysicsWorld::AddCollider(Collider& collider) {
    m_changed = true;
    if (collider.m_physics)
        return;
    collider.m_physics = this;
    m_colliders.push_back(&collider);
    Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    m_changed = true;
    if (collider.m_physics != this)
        return;
    Detach(collider);
    std::erase(m_colliders, &collider);
    ForgetPairs(collider);
    collider.m_physics = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    m_changed = true;
    Detach(collider);
    Attach(collider);
}

RigidBody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const GameObject* object = &collider.gameObject(); object; object = object->parentObject())
        for (RigidBody* body : object->GetComponents<RigidBody>())
            if (body->m_physics == this)
                return body;
    return nullptr;
}

void PhysicsWorld::Attach(Collider& collider, RigidBody* body, bool rebuildBody) {
    collider.m_body = body;
    if (body && !collider.isTrigger()) {
        auto& list = body->m_colliders;
        const auto at = std::upper_bound(list.begin(), list.end(), &collider,
                                         [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
        list.insert(at, &collider);
        if (rebuildBody)
            RebuildBody(*body);
    } else {
        AddOwnObject(collider); // static, or a trigger that follows its body
    }
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider.m_object) {
        m_world->removeCollisionObject(collider.m_object.get());
        collider.m_object.reset();
    } else if (RigidBody* body = collider.m_body) {
        std::erase(body->m_colliders, &collider);
        RebuildBody(*body);
    }
    collider.m_shape.reset();
    collider.m_body = nullptr;
}

void PhysicsWorld::AddOwnObject(Collider& collider) {
    collider.m_shape = collider.BuildShape(collider.transform().lossyScale(), false);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.m_shape.get());
    object->setWorldTransform(collider.ShapePose());
    object->setUserPointer(&collider);
    object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    int group = kStatic, mask = kAll ^ kStatic;
    if (collider.isTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = kTrigger;
        // A trigger riding on a body also meets static shapes; a static one only moving bodies.
        mask = collider.m_body ? kAll ^ kTrigger : kAll ^ kTrigger ^ kStatic;
    }
    object->setCollisionFlags(flags);
    // Shapes of their own never move by physics: asleep, Bullet skips their pairs with sleeping
    // bodies and their boxes in the per-step update (SyncPoses updates them when moved).
    object->setActivationState(ISLAND_SLEEPING);
    m_world->addCollisionObject(object.get(), group, mask);
    collider.m_syncedVersion = collider.transform().version();
    collider.m_placedAtPairUpdate = m_pairUpdates;
    collider.m_object = std::move(object);
}

void PhysicsWorld::AddBody(RigidBody& body) {
    m_changed = true;
    if (body.m_physics)
        return;
    body.m_physics = this;
    m_bodies.push_back(&body);
    body.m_compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body.m_mass, nullptr, body.m_compound.get());
    body.m_rigidBody = std::make_unique<btRigidBody>(info);
    btRigidBody& simulated = *body.m_rigidBody;
    simulated.setUserPointer(&body);
    simulated.setUserIndex(kBodyObject);
    body.m_syncedVersion = body.transform().version();

    // Colliders of its tree that now belong to this body rather than to a parent's or to none.
    for (Collider* collider : m_colliders)
        if (collider->m_body != &body && FindBody(*collider) == &body) {
            Detach(*collider);
            Attach(*collider, &body, false);
        }
    RebuildBody(body);
    if (!body.m_isKinematic) {
        simulated.setLinearVelocity(ToBullet(body.m_velocity));
        simulated.setAngularVelocity(ToBullet(body.m_angularVelocity));
    }
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    m_changed = true;
    if (body.m_physics != this)
        return;
    m_world->removeRigidBody(body.m_rigidBody.get());
    std::vector<Collider*> carried;
    for (Collider* collider : m_colliders)
        if (collider->m_body == &body) {
            if (collider->m_object) {
                m_world->removeCollisionObject(collider->m_object.get());
                collider->m_object.reset();
            }
            collider->m_body = nullptr;
            carried.push_back(collider);
        }
    body.m_colliders.clear();
    body.m_rigidBody.reset();
    body.m_compound.reset();
    body.m_velocity = body.m_angularVelocity = glm::vec3(0.0f);
    std::erase(m_bodies, &body);
    body.m_physics = nullptr;
    // What the body carried goes to a body further up, or stands on its own.
    for (Collider* collider : carried) {
        collider->m_shape.reset();
        Attach(*collider);
    }
}

void PhysicsWorld::RebuildBody(RigidBody& body) {
    m_changed = true;
    btRigidBody& simulated = *body.m_rigidBody;
    if (simulated.isInWorld())
        m_world->removeRigidBody(&simulated);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.m_colliders.size()));
    const btTransform toBody = body.ObjectPose().inverse();
    for (Collider* collider : body.m_colliders) {
        collider->m_shape.reset();
        collider->m_shape = collider->BuildShape(collider->transform().lossyScale(), !body.m_isKinematic);
        compound->addChildShape(toBody * collider->ShapePose(), collider->m_shape.get());
    }
    if (body.m_colliders.size() == 1) {
        body.m_shapeOffset = compound->getChildTransform(0);
        simulated.setCollisionShape(body.m_colliders.front()->m_shape.get());
    } else {
        body.m_shapeOffset = btTransform::getIdentity();
        simulated.setCollisionShape(compound.get());
    }
    body.m_compound = std::move(compound);
    const btTransform pose = body.SimulatedPose();
    simulated.setWorldTransform(pose);
    simulated.setInterpolationWorldTransform(pose);
    ApplyBodySettings(body);
    const int group = body.m_isKinematic ? kKinematic : kDynamic;
    const int mask = body.m_isKinematic ? kAll ^ kStatic ^ kKinematic : kAll;
    m_world->addRigidBody(&simulated, group, mask);
}

void PhysicsWorld::ApplyBodySettings(RigidBody& body) {
    m_changed = true;
    btRigidBody& simulated = *body.m_rigidBody;
    btCollisionShape& shape = *simulated.getCollisionShape();
    const bool hasShape = !body.m_colliders.empty();
    if (body.m_isKinematic) {
        simulated.setMassProps(0.0f, btVector3(0, 0, 0));
        simulated.setCollisionFlags(simulated.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(body.m_mass, body.m_mass, body.m_mass); // a body without shapes
        if (hasShape)
            shape.calculateLocalInertia(body.m_mass, inertia);
        simulated.setMassProps(body.m_mass, inertia);
        simulated.setCollisionFlags(simulated.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    simulated.setCollisionFlags(simulated.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    simulated.updateInertiaTensor();

    if (body.m_useGravity) {
        simulated.setFlags(simulated.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        simulated.setGravity(ToBullet(m_gravity));
    } else {
        simulated.setFlags(simulated.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        simulated.setGravity(btVector3(0, 0, 0));
    }
    simulated.setLinearFactor(ToBullet(body.LinearFactor()));
    simulated.setAngularFactor(ToBullet(body.AngularFactor()));
    simulated.setDamping(DampingFor(body.m_drag, m_lastStep), DampingFor(body.m_angularDrag, m_lastStep));
    body.m_dampingFor = glm::vec3(body.m_drag, body.m_angularDrag, m_lastStep);

    // Fast small bodies sweep a sphere through the step instead of jumping through thin shapes.
    if (hasShape) {
        btVector3 low, high;
        shape.getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        simulated.setCcdMotionThreshold(smallest);
        simulated.setCcdSweptSphereRadius(smallest * 0.9f);
    }
    // A body that has lain still for a while sleeps: the step no longer solves its resting contacts.
    // Trigger stays go on (they are overlap tests of the broadphase's pairs, asleep or not), and a
    // touch, a push, a new velocity or a move wakes it. The thresholds lie well below the speed the
    // game counts as rest, so only bags that already came to rest fall asleep. Kinematic bodies
    // follow their transform and never sleep.
    if (body.m_isKinematic) {
        simulated.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        simulated.setSleepingThresholds(kSleepSpeed, kSleepAngularSpeed);
        simulated.forceActivationState(ACTIVE_TAG);
        simulated.activate(true);
    }
}

PhysicsWorld::PairState& PhysicsWorld::PairList::FindOrAdd(PairKey key, bool& added) {
    // The pair seen last is the likeliest: a manifold's contacts come one after the other.
    for (std::size_t i = size; i-- > 0;)
        if (entries[i].first == key) {
            added = false;
            return entries[i].second;
        }
    added = true;
    return Add(key);
}

PhysicsWorld::PairState& PhysicsWorld::PairList::Add(PairKey key) {
    if (size == entries.size())
        entries.emplace_back();
    auto& entry = entries[size++];
    entry.first = key;
    entry.second.contacts.clear();
    return entry.second;
}

const PhysicsWorld::PairState* PhysicsWorld::PairList::Find(PairKey key) const {
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(size);
    const auto found = std::lower_bound(entries.begin(), end, key, [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return found != end && found->first == key ? &found->second : nullptr;
}

void PhysicsWorld::PairList::Sort() {
    std::sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(size),
              [](const auto& x, const auto& y) { return x.first < y.first; });
}

template <class Drop>
void PhysicsWorld::PairList::EraseIf(Drop&& drop) {
    // Kept entries move forward in order, so a sorted list stays sorted.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (drop(entries[i].second))
            continue;
        if (kept != i)
            std::swap(entries[kept], entries[i]);
        ++kept;
    }
    size = kept;
}

void PhysicsWorld::ForgetPairs(const Collider& collider) {
    m_touching.EraseIf([&](const PairState& pair) { return pair.a == &collider || pair.b == &collider; });
}

// ---------------------------------------------------------------------------- stepping

void PhysicsWorld::OnFixedStep(float fixedDelta) {
    if (fixedDelta <= 0.0f)
        return;
    m_lastStep = fixedDelta;
    if (SyncPoses())
        m_changed = true;
    ApplyPendingForces(fixedDelta);
    // With every body asleep and nothing added, rebuilt or moved, a step changes nothing: the
    // contacts and overlaps are those of the last one. Headless, such steps are frequent (bags
    // lying still while a turn waits) and skipping them halves their cost.
    const bool quiet = !m_changed && std::none_of(m_bodies.begin(), m_bodies.end(), [](const RigidBody* body) {
        return body->m_isKinematic || body->m_rigidBody->isActive();
    });
    m_changed = false;
    if (quiet) {
        Deliver(RepeatStays());
        return;
    }
    m_world->stepSimulation(fixedDelta, 0); // no sub-steps: exactly one step of fixedDelta
    WriteBackPoses();
    // Triggers and queries look at where the bodies are now, not where the step began.
    m_world->updateAabbs();
    m_world->computeOverlappingPairs();
    Deliver(UpdatePairs());
}

bool PhysicsWorld::SyncPoses() {
    // A transform changed since physics last wrote it: someone moved the object.
    bool moved = false;
    for (RigidBody* body : m_bodies) {
        const std::uint64_t version = body->transform().version();
        if (version == body->m_syncedVersion)
            continue;
        btRigidBody& simulated = *body->m_rigidBody;
        const btTransform pose = body->SimulatedPose();
        simulated.setWorldTransform(pose);
        if (!body->m_isKinematic) // a kinematic body keeps the old pose to derive its velocity
            simulated.setInterpolationWorldTransform(pose);
        m_world->updateSingleAabb(&simulated);
        simulated.activate(true);
        body->m_syncedVersion = version;
        moved = true;
    }
    for (Collider* collider : m_colliders) {
        if (!collider->m_object)
            continue;
        const std::uint64_t version = collider->transform().version();
        if (version == collider->m_syncedVersion)
            continue;
        collider->m_object->setWorldTransform(collider->ShapePose());
        m_world->updateSingleAabb(collider->m_object.get());
        if (!collider->isTrigger())
            WakeBodiesTouching(*collider->m_object);
        collider->m_syncedVersion = version;
        collider->m_placedAtPairUpdate = m_pairUpdates;
        moved = true;
    }
    return moved;
}

void PhysicsWorld::WakeBodiesTouching(const btCollisionObject& object) {
    // A shape moved into a sleeping body: the body must feel it.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() == kBodyObject)
                other->activate(true);
            return true;
        }
    } waker;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    m_broadphase->aabbTest(low, high, waker);
}

void PhysicsWorld::ApplyPendingForces(float step) {
    for (RigidBody* body : m_bodies) {
        btRigidBody& simulated = *body->m_rigidBody;
        body->m_velocityBeforeStep = ToGlm(simulated.getLinearVelocity());
        if (body->m_isKinematic)
            continue;
        if (body->m_pendingForce != glm::vec3(0.0f) || body->m_pendingTorque != glm::vec3(0.0f))
            simulated.activate(true);
        simulated.applyCentralForce(ToBullet(body->m_pendingForce));
        simulated.applyTorque(ToBullet(body->m_pendingTorque));
        body->m_pendingForce = body->m_pendingTorque = glm::vec3(0.0f);
        // Drag set since the last step, or another step length: the damping follows (pow is dear).
        const glm::vec3 dampingFor(body->m_drag, body->m_angularDrag, step);
        if (dampingFor != body->m_dampingFor) {
            simulated.setDamping(DampingFor(body->m_drag, step), DampingFor(body->m_angularDrag, step));
            body->m_dampingFor = dampingFor;
        }
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (RigidBody* body : m_bodies) {
        if (body->m_isKinematic || !body->m_rigidBody->isActive())
            continue; // a sleeping body has not moved
        const btTransform pose = body->m_rigidBody->getWorldTransform() * body->m_shapeOffset.inverse();
        body->transform().SetPosition(ToGlm(pose.getOrigin()));
        body->transform().SetRotation(ToGlm(pose.getRotation()));
        body->m_syncedVersion = body->transform().version();
    }
}

// ---------------------------------------------------------------------------- contacts

Collider* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) {
    if (!object)
        return nullptr;
    switch (object->getUserIndex()) {
    case kColliderObject: return static_cast<Collider*>(object->getUserPointer());
    case kBodyObject: {
        const auto& children = static_cast<RigidBody*>(object->getUserPointer())->m_colliders;
        if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
            return children[static_cast<std::size_t>(childIndex)];
        return children.size() == 1 ? children.front() : nullptr;
    }
    default: return nullptr;
    }
}

bool PhysicsWorld::CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                    const btCollisionObjectWrapper* b, int, int indexB) {
    const Collider* first = Resolve(a->getCollisionObject(), indexA);
    const Collider* second = Resolve(b->getCollisionObject(), indexB);
    if (first && second) {
        point.m_combinedFriction = (first->material().friction + second->material().friction) * 0.5f;
        point.m_combinedRestitution = (first->material().bounciness + second->material().bounciness) * 0.5f;
    }
    return true;
}

void PhysicsWorld::GatherTouchingPairs(PairList& pairs) const {
    pairs.size = 0;
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            Collider* a = Resolve(manifold->getBody0(), point.m_index0);
            Collider* b = Resolve(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b || (a->m_body && a->m_body == b->m_body))
                continue;
            ContactPoint contact;
            contact.point = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
            contact.normal = ToGlm(point.m_normalWorldOnB); // from b towards a
            contact.separation = point.getDistance();
            if (a->serial() > b->serial()) {
                std::swap(a, b);
                contact.normal = -contact.normal;
            }
            contact.thisCollider = a;
            contact.otherCollider = b;
            bool added = false;
            PairState& pair = pairs.FindOrAdd(PairKey{a->serial(), b->serial()}, added);
            if (added) {
                pair.a = a;
                pair.b = b;
                pair.closest = contact.separation;
                pair.trigger = a->isTrigger() || b->isTrigger();
            }
            pair.closest = std::min(pair.closest, contact.separation);
            pair.contacts.push_back(contact);
        }
    }
}

void PhysicsWorld::SkipTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // Triggers need no contact points, only overlap: GatherTriggerPairs answers that more cheaply.
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (IsTrigger(*a) || IsTrigger(*b))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

template <class F>
void PhysicsWorld::ForEachPart(const btCollisionObject& object, F&& visit) {
    if (object.getUserIndex() == kColliderObject) {
        visit(static_cast<Collider*>(object.getUserPointer()), *object.getCollisionShape(), object.getWorldTransform());
        return;
    }
    if (object.getUserIndex() != kBodyObject)
        return;
    const auto& body = *static_cast<const RigidBody*>(object.getUserPointer());
    if (body.m_colliders.size() == 1) {
        visit(body.m_colliders.front(), *object.getCollisionShape(), object.getWorldTransform());
        return;
    }
    const btCompoundShape& compound = *body.m_compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        visit(body.m_colliders[static_cast<std::size_t>(i)], *compound.getChildShape(i),
              object.getWorldTransform() * compound.getChildTransform(i));
}

bool PhysicsWorld::StillSinceLastPairUpdate(const btCollisionObject& object) const {
    switch (object.getUserIndex()) {
    case kColliderObject:
        return static_cast<const Collider*>(object.getUserPointer())->m_placedAtPairUpdate < m_pairUpdates;
    case kBodyObject: {
        // Anything that moves a body wakes it, and it sleeps again only after lying still a while.
        const auto& body = *static_cast<const RigidBody*>(object.getUserPointer());
        return !object.isActive() && body.m_asleepAtLastPairUpdate;
    }
    default: return false;
    }
}

void PhysicsWorld::GatherTriggerPairs(PairList& pairs) const {
    const btBroadphasePairArray& candidates = m_world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        const auto& first = *static_cast<const btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
        const auto& second = *static_cast<const btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
        if (!IsTrigger(first) && !IsTrigger(second))
            continue;
        // Neither side moved since the last update (a sleeping bag in its rest zone): the overlap
        // is what it was then.
        const bool still = StillSinceLastPairUpdate(first) && StillSinceLastPairUpdate(second);
        ForEachPart(first, [&](Collider* a, const btCollisionShape& shapeA, const btTransform& poseA) {
            ForEachPart(second, [&](Collider* b, const btCollisionShape& shapeB, const btTransform& poseB) {
                if (a->m_body && a->m_body == b->m_body)
                    return; // a body's own trigger
                if (a->serial() > b->serial())
                    std::swap(a, b);
                const PairKey key{a->serial(), b->serial()};
                if (still ? !m_touching.Find(key) : !ShapeOverlap::Overlaps(shapeA, poseA, shapeB, poseB))
                    return;
                // Each pair of parts comes from one broadphase pair, and contacts never involve a
                // trigger: the key is new.
                PairState& pair = pairs.Add(key);
                pair.a = a;
                pair.b = b;
                pair.closest = -1.0f;
                pair.trigger = true;
            });
        });
    }
}

const std::vector<PhysicsWorld::Report>& PhysicsWorld::UpdatePairs() {
    using Kind = Report::Kind;
    std::vector<Report>& reports = m_reports;
    reports.clear();
    GatherTouchingPairs(m_gathered);
    GatherTriggerPairs(m_gathered);
    m_gathered.Sort(); // reports go out in key order, step after step
    // Both lists are sorted: one walk along the pairs that touched before tells which are new.
    std::size_t before = 0;
    m_gathered.EraseIf([&](PairState& pair) {
        const PairKey key{pair.a->serial(), pair.b->serial()};
        while (before < m_touching.size && m_touching.entries[before].first < key)
            ++before;
        const bool wasTouching = before < m_touching.size && m_touching.entries[before].first == key;
        if (!wasTouching && pair.closest > kTouchDistance)
            return true;
        if (!wasTouching)
            reports.push_back({pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair.a, pair.b,
                               std::move(pair.contacts)});
        if (pair.trigger)
            reports.push_back({Kind::TriggerStay, pair.a, pair.b, {}});
        pair.contacts.clear();
        return false;
    });
    std::size_t now = 0;
    for (std::size_t i = 0; i < m_touching.size; ++i) {
        const auto& [key, pair] = m_touching.entries[i];
        while (now < m_gathered.size && m_gathered.entries[now].first < key)
            ++now;
        const bool stillTouching = now < m_gathered.size && m_gathered.entries[now].first == key;
        if (pair.trigger && !stillTouching)
            reports.push_back({Kind::TriggerExit, pair.a, pair.b, {}});
    }
    std::swap(m_touching, m_gathered);
    for (RigidBody* body : m_bodies)
        body->m_asleepAtLastPairUpdate = !body->m_rigidBody->isActive();
    ++m_pairUpdates;
    return reports;
}

const std::vector<PhysicsWorld::Report>& PhysicsWorld::RepeatStays() {
    // The pairs that touched after the last step touch still and none began: only the trigger
    // stays repeat, in the same key order.
    m_reports.clear();
    for (std::size_t i = 0; i < m_touching.size; ++i) {
        const PairState& pair = m_touching.entries[i].second;
        if (pair.trigger)
            m_reports.push_back({Report::Kind::TriggerStay, pair.a, pair.b, {}});
    }
    for (RigidBody* body : m_bodies)
        body->m_asleepAtLastPairUpdate = true;
    ++m_pairUpdates;
    return m_reports;
}

glm::vec3 PhysicsWorld::VelocityOf(const Collider& collider) {
    return collider.m_body ? collider.m_body->m_velocityBeforeStep : glm::vec3(0.0f);
}

template <class F>
void PhysicsWorld::Send(const Collider& collider, unsigned char idleHook, F&& call) {
    const GameObject* targets[2] = {&collider.gameObject(), nullptr};
    if (collider.m_body && &collider.m_body->gameObject() != targets[0])
        targets[1] = &collider.m_body->gameObject();
    // Handles first: a callback may add, remove or destroy components. They go on a stack kept
    // from step to step (a callback's own reports stack above them) so a report allocates nothing.
    const std::size_t first = m_receivers.size();
    for (const GameObject* object : targets)
        if (object && object->activeInHierarchy() && !object->isDestroying())
            for (const auto& component : object->components())
                if (!component->isDestroying() && !(component->m_idleHooks & idleHook))
                    m_receivers.emplace_back(component.get());
    const std::size_t end = m_receivers.size();
    for (std::size_t i = first; i < end; ++i)
        if (Component* component = m_receivers[i].get(); component && !component->isDestroying())
            call(*component);
    m_receivers.erase(m_receivers.begin() + static_cast<std::ptrdiff_t>(first), m_receivers.end());
}

void PhysicsWorld::Deliver(const std::vector<Report>& reports) {
    using Kind = Report::Kind;
    // Both sides must still be in the world: a collider switched off by an earlier callback
    // takes part in nothing more.
    const auto live = [](const Report& report) {
        return report.a && report.b && report.a->inWorld() && report.b->inWorld();
    };
    for (const Report& report : reports) {
        if (!live(report))
            continue;
        Collider& a = *report.a;
        Collider& b = *report.b;
        switch (report.kind) {
        case Kind::TriggerEnter:
            Send(a, 0, [&](Component& c) { c.OnTriggerEnter(b); });
            if (live(report))
                Send(b, 0, [&](Component& c) { c.OnTriggerEnter(a); });
            break;
        case Kind::TriggerStay:
            Send(a, Component::IDLE_TRIGGER_STAY, [&](Component& c) { c.OnTriggerStay(b); });
            if (live(report))
                Send(b, Component::IDLE_TRIGGER_STAY, [&](Component& c) { c.OnTriggerStay(a); });
            break;
        case Kind::TriggerExit:
            Send(a, 0, [&](Component& c) { c.OnTriggerExit(b); });
            if (live(report))
                Send(b, 0, [&](Component& c) { c.OnTriggerExit(a); });
            break;
        case Kind::CollisionEnter: {
            const glm::vec3 relative = VelocityOf(b) - VelocityOf(a);
            Collision forA{&b, b.m_body, report.contacts, relative};
            Send(a, 0, [&](Component& c) { c.OnCollisionEnter(forA); });
            if (!live(report))
                break;
            Collision forB{&a, a.m_body, report.contacts, -relative};
            for (ContactPoint& contact : forB.contacts) {
                contact.normal = -contact.normal;
                std::swap(contact.thisCollider, contact.otherCollider);
            }
            Send(b, 0, [&](Component& c) { c.OnCollisionEnter(forB); });
            break;
        }
        }
    }
}

// ---------------------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, bool includeTriggers) {
    if (SyncPoses()) // objects moved since the last step
        m_changed = true;
    radius = std::max(radius, 0.0f);
    const btSphereShape sphere(radius);
    const btTransform pose(btQuaternion::getIdentity(), ToBullet(center));

    struct Candidates : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } candidates;
    const btVector3 reach(radius, radius, radius);
    m_broadphase->aabbTest(ToBullet(center) - reach, ToBullet(center) + reach, candidates);

    std::vector<Collider*> found;
    for (const btCollisionObject* object : candidates.objects)
        ForEachPart(*object, [&](Collider* collider, const btCollisionShape& shape, const btTransform& shapePose) {
            if ((includeTriggers || !collider->isTrigger()) && ShapeOverlap::Overlaps(sphere, pose, shape, shapePose))
                found.push_back(collider);
        });
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace Engine
