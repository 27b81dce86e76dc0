/*
 * Declares the tree node that owns its components and child objects, and defines the typed
 * component lookups. Ownership runs downwards through unique_ptr, while parent, scene and world
 * are plain back pointers. Lookups on one object use dynamic_cast over its component list; the
 * ones over children run the same lookup through VisitTree, and the one over parents follows
 * m_parent. Components already marked for destruction are skipped by all of them.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Forward declarations are enough for the class body. The templates below it need the full
// Component, which is why that header is included only after the class.
class Component;
class Scene;
class World;

// A named node of a scene: a transform, child objects and components. Objects are created with
// GameObject::Create (or a template) and go away with Destroy; the tree owns them.
class GameObject : public Object {
public:
    // Creates an object in the active scene, under parent if one is given.
    static GameObject& Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    static GameObject* Find(const std::string& name);        // active objects only
    static GameObject* FindWithTag(const std::string& tag);  // active objects only
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Defined in the source file, because destroying m_components needs the complete Component
    // type.
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }

    // The object's own flag, which can be true while an inactive ancestor keeps activeInHierarchy
    // false.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const;
    World& world() const { return *m_world; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Searches this object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // The raw list, which can still hold components marked for destruction, unlike the
    // GetComponent family.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    GameObject* parentObject() const { return m_parent; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    // Private, so objects are made by the world, which GameObject::Create calls.
    GameObject(World& world, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    template <class F> void VisitTree(bool includeInactive, F&& visit) const;

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    Transform m_transform;
    // Null for a root object; the upward walks end there.
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // the owning scene of the root of this object's tree
    // Held by pointer so that references returned by AddComponent survive growth of the vector.
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

} // namespace Engine

#include "engine/core/Component.h"

namespace Engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    // The arguments go to T's constructor, which runs before the component has an owner. The cast
    // is sound because Attach returns the very object made here.
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    // Attachment order decides which one is returned when several match. The dynamic_cast also
    // accepts types derived from T, so asking for a base class works.
    for (const auto& component : m_components)
        if (!component->isDestroying())
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components)
        if (!component->isDestroying())
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
    return found;
}

template <class F>
void GameObject::VisitTree(bool includeInactive, F&& visit) const {
    // Checks the whole chain of ancestors, so a search started under an inactive parent finds
    // nothing unless inactive objects are included.
    if (!includeInactive && !activeInHierarchy())
        return;
    visit(*this);
    // An inactive child cuts off its whole subtree, even descendants whose own flag is true.
    for (const auto& child : m_children)
        if (includeInactive || child->m_activeSelf)
            child->VisitTree(includeInactive, visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    // The visit cannot stop early, so the null test keeps the first match and skips the lookup on
    // the remaining objects.
    VisitTree(includeInactive, [&](const GameObject& object) {
        if (!result)
            result = object.GetComponent<T>();
    });
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    // Results come parent before children, and within one object in attachment order.
    VisitTree(includeInactive, [&](const GameObject& object) {
        for (T* found : object.GetComponents<T>())
            result.push_back(found);
    });
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object, not its parent, and does not look at whether the objects are active.
    for (const GameObject* object = this; object; object = object->m_parent)
        if (T* found = object->GetComponent<T>())
            return found;
    return nullptr;
}

} // namespace Engine
