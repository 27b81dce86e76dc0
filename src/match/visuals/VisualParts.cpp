/*
 * Supplies the shared steps for building visuals: a drawing check, object placement, two kinds of
 * material, colour conversion and a cone mesh. The functions keep no state between calls, and each
 * material or mesh returned is a new one, so changing it does not affect those from other calls.
 */
#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace Zibbet {

bool VisualParts::Enabled() { return Engine::GraphicsDevice::available(); }

// Position, angles and scale are all local to the parent. The returned object is already in the
// hierarchy, so callers use it to reach the renderer or add more.
Engine::GameObject& VisualParts::Place(const std::string& name, Engine::Transform& parent, std::shared_ptr<Engine::Mesh> mesh,
                                       std::shared_ptr<Engine::Material> material, glm::vec3 position, glm::vec3 euler,
                                       glm::vec3 scale, bool castShadows) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    object.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material)).castShadows = castShadows;
    return object;
}

std::shared_ptr<Engine::Material> VisualParts::Matte(glm::vec4 color, float specular) {
    auto material = Engine::Material::Create(color);
    material->specular = specular;
    material->smoothness = 0.25f;
    return material;
}

// Emission uses only the colour's rgb and is not clamped: (1, 0.5, 0) at strength 2 gives (2, 1,
// 0).
std::shared_ptr<Engine::Material> VisualParts::Glow(glm::vec4 color, float strength) {
    auto material = Engine::Material::Create(color);
    material->emission = glm::vec3(color) * strength;
    return material;
}

glm::u8vec4 VisualParts::ToBytes(glm::vec3 colour) {
    // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128 and 1.0 becomes 255. The clamp
    // must come first, because casting a float outside the byte's range is undefined.
    const glm::vec3 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b), 255};
}

std::shared_ptr<Engine::Mesh> VisualParts::Cone(float radius, float height, int segments) {
    Engine::MeshBuilder builder;
    // The angle by which side normals tilt upwards. With radius 0.5 and height 1 it is about 26.6
    // degrees, a normal of 0.89 outwards and 0.45 up.
    const float slant = std::atan2(radius, height);
    // Each segment adds six vertices of its own, so no normal is blended across an edge and the
    // sides look faceted. Twelve segments make 72 vertices and 24 triangles.
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * 3.14159265f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 p0(std::sin(a0) * radius, 0.0f, std::cos(a0) * radius);
        const glm::vec3 p1(std::sin(a1) * radius, 0.0f, std::cos(a1) * radius);
        const float mid = 0.5f * (a0 + a1);
        const glm::vec3 normal = glm::normalize(glm::vec3(std::sin(mid) * std::cos(slant), std::sin(slant), std::cos(mid) * std::cos(slant)));
        const auto a = builder.AddVertex(p0, normal, {0.0f, 0.0f});
        const auto b = builder.AddVertex(p1, normal, {1.0f, 0.0f});
        const auto tip = builder.AddVertex({0.0f, height, 0.0f}, normal, {0.5f, 1.0f});
        builder.AddTriangle(a, b, tip);
        // The base needs separate vertices for its downward normal. It runs from p1 to p0, the
        // reverse of the side, so that it faces down.
        const auto c = builder.AddVertex({0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.5f, 0.5f});
        const auto d = builder.AddVertex(p1, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f});
        const auto e = builder.AddVertex(p0, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f});
        builder.AddTriangle(c, d, e);
    }
    return builder.Build();
}

} // namespace Zibbet
