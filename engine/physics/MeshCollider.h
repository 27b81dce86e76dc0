#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class btTriangleMesh;

namespace Engine {

// A shape made of triangles (object-local vertices, three indices per triangle). Static colliders
// and kinematic bodies use the triangles as they are; a dynamic body can only carry a convex
// shape, so there (or with convex set) the collider becomes the convex hull of the vertices.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> triangles);
    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& triangles() const { return m_triangles; }
    bool convex() const { return m_convex; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, bool forDynamicBody) override;

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<std::uint32_t> m_triangles;
    bool m_convex = false;
    std::unique_ptr<btTriangleMesh> m_mesh; // the triangles the current shape reads
};

} // namespace Engine
