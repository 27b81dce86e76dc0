#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

// Procedural meshes, for games that ship no binary art. Every shape is centred on
// its origin unless said otherwise, with normals for smooth lighting and uvs across each face.
class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    // A box whose edges and corners are rounded with the radius (soft edges catch the light).
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int segments = 4);
    // Upright along y.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 32);
    // Upright along y; the height includes both rounded ends.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 32, int rings = 16);
    // Facing +y, size along x and z; uvs repeat uvScale times across.
    static std::shared_ptr<Mesh> Plane(const glm::vec2& size, int subdivisions = 1, float uvScale = 1.0f);
    // A flat disc facing +y; its vertex alpha fades from the centre to the rim when soft.
    static std::shared_ptr<Mesh> Disc(float radius, int segments = 32, bool soft = false);
};

} // namespace Engine
