#pragma once

#include "engine/render/MeshBuilder.h"

#include <glm/glm.hpp>

#include <random>

namespace Engine {
class GameObject;
class Transform;
}

namespace Zibbet {

// Props for the places matches are played in, each appended to a batch of vertex-coloured
// triangles so a whole set draws in a handful of calls. Positions are on the ground (y = 0),
// yaw in degrees turns a prop's front (+z) about the vertical.
class SceneryKit {
public:
    SceneryKit() = default;
    explicit SceneryKit(std::uint32_t seed) : random(seed) {}

    Engine::MeshBuilder solid; // lit, casts no shadow
    Engine::MeshBuilder glow;  // lights itself (lamps, screens)
    std::minstd_rand random{1};

    float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); }

    void Box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, float yaw = 0.0f);
    void RoundTree(glm::vec3 foot, float height, glm::vec4 leaves);
    void PineTree(glm::vec3 foot, float height, glm::vec4 needles, float snow = 0.0f);
    void PalmTree(glm::vec3 foot, float height, float lean);
    void Fence(glm::vec3 from, glm::vec3 to, float height, glm::vec4 wood);
    void House(glm::vec3 foot, glm::vec3 size, float yaw, glm::vec4 walls, glm::vec4 roof);
    void Car(glm::vec3 foot, float yaw, glm::vec4 paint);
    void Umbrella(glm::vec3 foot, glm::vec4 cloth, glm::vec4 stripe);
    void HayBale(glm::vec3 foot, float yaw);
    void Bench(glm::vec3 foot, float yaw);
    void LampPost(glm::vec3 foot, float height);
    // Terraces of a stand facing +z after the yaw, front bottom centre at origin, seats filled
    // at the density with spectators in the shirts' colours.
    void Stand(glm::vec3 origin, float yaw, float width, int rows, float density, glm::vec4 concrete, glm::vec4 wall);
    // People standing about in a rectangle, facing the lane (x = 0).
    void Spectators(glm::vec3 minCorner, glm::vec3 maxCorner, int count);
    void Floodlight(glm::vec3 foot, float height, float yaw);
    void Hoarding(glm::vec3 centre, float yaw, glm::vec4 colour);
    void Mountain(glm::vec3 foot, float radius, float height, glm::vec4 rock, glm::vec4 snowCap);

    // Puts the batches into the scene under the parent.
    void Commit(Engine::Transform& parent);

private:
    void Person(const glm::mat4& at, glm::vec4 shirt);
};

} // namespace Zibbet
