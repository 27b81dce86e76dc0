#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

// Collects vertices and triangles for a procedural mesh. Quads and triangles are given in the
// order whose edge cross product points out of the surface (see Mesh).
class MeshBuilder {
public:
    glm::vec4 color{1.0f}; // given to every vertex added from now on

    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // A flat quad with its own vertices and the normal of its plane; uvs (0,0) (1,0) (1,1) (0,1).
    void AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // Another mesh's triangles, moved by the transform, tinted by its colour.
    void Append(const Mesh& mesh, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.0f));

    std::size_t vertexCount() const { return m_vertices.size(); }
    std::shared_ptr<Mesh> Build() const;

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

} // namespace Engine
