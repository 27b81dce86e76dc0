#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Behaviour attached to a game object. The world calls the hooks below in the frame order:
//   Awake (created, once, when the object is first active) → OnEnable → Start (before the first
//   update) → FixedUpdate / physics callbacks, Update, LateUpdate every frame → OnDisable → OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines are owned by this component: they stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base per-frame hooks do nothing. The first call of one marks it idle for this component
    // and the world calls it no more: most components (renderers, colliders) override none, and a
    // headless frame would otherwise spend much of its time calling empty hooks.
    virtual void Update() { m_idleHooks |= IDLE_UPDATE; }
    virtual void LateUpdate() { m_idleHooks |= IDLE_LATE_UPDATE; }
    virtual void FixedUpdate() { m_idleHooks |= IDLE_FIXED_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    // Sent every physics step while overlapping: idle like the per-frame hooks when not overridden.
    virtual void OnTriggerStay(Collider& other) { m_idleHooks |= IDLE_TRIGGER_STAY; }
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;            // OnEnable delivered, OnDisable not yet
    static constexpr unsigned char IDLE_UPDATE = 1, IDLE_LATE_UPDATE = 2, IDLE_FIXED_UPDATE = 4, IDLE_TRIGGER_STAY = 8;
    unsigned char m_idleHooks = 0;  // per-frame and per-step hooks this component does not override
    std::size_t m_updateSlot = ~std::size_t{0};
    std::size_t m_registrySlot = ~std::size_t{0}; // place in the world's list of every component
};

} // namespace Engine

#include "engine/core/GameObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
