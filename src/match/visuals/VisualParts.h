#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}

namespace Zibbet {

// The small vocabulary every visual builder of the match speaks: whether anything is drawn at all,
// a mesh placed under a parent, materials and the one shape the engine's factory has not (a cone).
class VisualParts {
public:
    // Visuals are built only where a GL context draws them; headless stages stay pure data.
    static bool Enabled();

    static Engine::GameObject& Place(const std::string& name, Engine::Transform& parent, std::shared_ptr<Engine::Mesh> mesh,
                                     std::shared_ptr<Engine::Material> material, glm::vec3 position,
                                     glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f),
                                     bool castShadows = true);
    static std::shared_ptr<Engine::Material> Matte(glm::vec4 color, float specular = 0.08f);
    static std::shared_ptr<Engine::Material> Glow(glm::vec4 color, float strength);
    // A colour as the bytes of a painted pixel, clamped.
    static glm::u8vec4 ToBytes(glm::vec3 colour);
    // Upright along y, the base centred at the origin.
    static std::shared_ptr<Engine::Mesh> Cone(float radius, float height, int segments = 16);
};

} // namespace Zibbet
