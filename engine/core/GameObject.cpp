/*
 * Builds game objects, ties components to them and answers questions about their place in the
 * hierarchy. Static lookups and creation go through World::Current(), while an existing object
 * reports to the world it was built with. Active state and scene are worked out by climbing the
 * parent links on each call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Children first, then our components, so no component outlives what it may point at.
    m_children.clear();
    // Every component is unregistered while all its siblings still exist; destruction starts only
    // afterwards.
    for (auto& component : m_components)
        m_world->Unregister(*component, true);
    m_components.clear();
}

GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    return World::Current().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* object : World::Current().AllObjects(false))
        if (object->m_name == name)
            return object;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* object : World::Current().AllObjects(false))
        if (object->m_tag == tag)
            return object;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : World::Current().AllObjects(false))
        if (object->m_tag == tag)
            found.push_back(object);
    return found;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->m_parent)
        if (!object->m_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    // Under an inactive parent only the flag changes, since the object's effective state stays
    // inactive either way.
    const bool parentActive = !m_parent || m_parent->activeInHierarchy();
    m_activeSelf = active;
    if (!parentActive)
        return;
    if (active)
        m_world->Wake(*this);
    else
        m_world->Sleep(*this);
}

// Only the root's m_scene is consulted, so a child's own value has no effect here.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_scene;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner must be set before the world is told, so that gameObject is in place during both
    // calls.
    component->m_gameObject = this;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    m_world->Register(attached);
    m_world->OnComponentAttached(attached);
    return attached;
}

} // namespace Engine
