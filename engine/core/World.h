#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

// Everything that runs: scenes and their objects, time, routines and the engine systems.
// One world is current at a time; the static facades (Time, GameObject::Create, ...) use it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // One frame of the loop: input → fixed steps → Update → routines → tweens → LateUpdate →
    // render → deferred destruction and scene loads.
    void Step(float unscaledDeltaTime);

    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }
    WallClock& wallClock() { return m_wallClock; }
    RoutineScheduler& routines() { return m_routines; }

    // Systems are created on first use and live as long as the world.
    template <class T> T& GetSystem();
    template <class T> T* FindSystem() const;

    // Scenes and templates
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    void LoadScene(int buildIndex); // takes effect at the end of the frame (or the next Step)
    Scene* activeScene() const { return m_activeScene.get(); }
    Scene& persistentScene() { return *m_persistentScene; }
    void DontDestroyOnLoad(GameObject& object);
    Event<Scene&> OnSceneLoaded;

    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // Builds the template's tree under parent; its components wake once the whole tree is built.
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // A lookup in the components kept by type, not a walk of the scenes; when several qualify, the
    // first in scene order, as FindObjectsOfType lists them.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    // The same, among those accept(T&) takes.
    template <class T, class Accept> T* FindObjectOfTypeWhere(bool includeInactive, Accept&& accept) const;
    std::vector<GameObject*> AllObjects(bool includeInactive) const;

    void Destroy(GameObject& object); // at the end of the frame
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

    // Objects and components made inside a construction scope wake (Awake, OnEnable) together when
    // the outermost scope ends, so builders can fill authored fields before Awake reads them.
    void BeginConstruction();
    void EndConstruction();

    void SetPaused(bool paused);     // broadcasts OnApplicationPause on changes
    void RequestQuit();              // broadcasts OnApplicationQuit once
    bool quitRequested() const { return m_quitRequested; }

    std::size_t liveComponentCount() const { return m_live.size() - m_liveHoles; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& CreateObject(const std::string& name, Transform* parent);
    void OnComponentAttached(Component& component);
    void Register(Component& component);
    // whole: the component is still all it was (not yet inside its destructor).
    void Unregister(Component& component, bool whole);
    // The components that are a T: found once by a walk of every component, then kept up to date.
    template <class T> const std::vector<Component*>& ComponentsOfType() const;
    static bool Findable(const Component& component, bool includeInactive);
    void RefreshActivation(GameObject& object);
    void Wake(GameObject& object);
    void Sleep(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void ForgetLive(Component& component); // removes a dying component from the frame lists, no hooks
    static bool InDestroyedTree(const GameObject& object);
    void RunPendingStarts();
    // Calls every started live component whose hook (one of Component's IDLE_ bits) is not idle.
    template <class F> void ForEachLive(unsigned char hook, F&& call);
    void CompactLive();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void NotifyDestroyed(GameObject& object);
    void ProcessSceneLoad();
    std::unique_ptr<GameObject> Detach(GameObject& object);

    TimeState m_time;
    WallClock m_wallClock;
    RoutineScheduler m_routines;
    double m_accumulator = 0.0;

    // Every attached component, and those of each type asked for (declared before the scenes so
    // they outlive the components the scenes free).
    struct TypeMembers {
        bool (*isA)(const Component&);
        std::vector<Component*> members;
    };
    std::vector<Component*> m_components;
    mutable std::unordered_map<std::type_index, TypeMembers> m_componentsByType;

    std::vector<std::unique_ptr<System>> m_systems;
    std::map<std::type_index, System*> m_systemByType;

    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::map<int, std::pair<std::string, SceneBuilder>> m_sceneBuilders;
    int m_pendingScene = -1;
    std::map<std::string, TemplateBuilder> m_templates;

    std::vector<Component*> m_live; // enabled components of active objects, in enable order
    std::size_t m_liveHoles = 0;
    int m_iterating = 0;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Object>> m_destroyQueue;
    int m_constructionDepth = 0;
    std::vector<Ref<GameObject>> m_constructed;
    bool m_paused = false;
    bool m_quitRequested = false;
    World* m_previous = nullptr;
};

// Shorthands for the current world, as game code is used to.
inline void Destroy(GameObject& object) { World::Current().Destroy(object); }
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr) {
    return World::Current().Instantiate(templateName, parent);
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

// RAII form of Begin/EndConstruction.
class ConstructionScope {
public:
    ConstructionScope() { World::Current().BeginConstruction(); }
    ~ConstructionScope() { World::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

template <class T>
T& World::GetSystem() {
    if (T* found = FindSystem<T>())
        return *found;
    auto system = std::make_unique<T>();
    T& created = *system;
    m_systemByType[std::type_index(typeid(T))] = system.get();
    m_systems.push_back(std::move(system));
    return created;
}

template <class T>
T* World::FindSystem() const {
    auto it = m_systemByType.find(std::type_index(typeid(T)));
    return it == m_systemByType.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (GameObject* object : AllObjects(includeInactive))
        for (T* component : object->GetComponents<T>())
            if (includeInactive || component->enabled())
                found.push_back(component);
    return found;
}

template <class T>
const std::vector<Component*>& World::ComponentsOfType() const {
    auto [it, added] = m_componentsByType.try_emplace(std::type_index(typeid(T)));
    if (added) {
        it->second.isA = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
        for (Component* component : m_components)
            if (it->second.isA(*component))
                it->second.members.push_back(component);
    }
    return it->second.members;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    return FindObjectOfTypeWhere<T>(includeInactive, [](const T&) { return true; });
}

template <class T, class Accept>
T* World::FindObjectOfTypeWhere(bool includeInactive, Accept&& accept) const {
    T* only = nullptr;
    for (Component* component : ComponentsOfType<T>()) {
        if (!Findable(*component, includeInactive))
            continue;
        T* typed = dynamic_cast<T*>(component);
        if (!accept(*typed))
            continue;
        if (only) { // several: the scene order decides
            for (T* candidate : FindObjectsOfType<T>(includeInactive))
                if (accept(*candidate))
                    return candidate;
            return nullptr;
        }
        only = typed;
    }
    return only;
}

} // namespace Engine
