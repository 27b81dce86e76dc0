#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// The root objects of one loaded scene. Index -1 is the scene of objects kept across loads.
class Scene {
public:
    Scene(int buildIndex, std::string name) : m_buildIndex(buildIndex), m_name(std::move(name)) {}

    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return m_roots; }

private:
    friend class World;
    friend class Transform;

    int m_buildIndex;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

} // namespace Engine
