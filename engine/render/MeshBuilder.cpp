/*
 * Gathers vertices and indices in two growing arrays and copies them into a new Mesh at the end,
 * so the builder can go on being used after Build. AddVertex hands back the index by which
 * triangles and quads refer to a vertex; nothing here checks that an index exists.
 */
#include "engine/render/MeshBuilder.h"

namespace Engine {

std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    m_vertices.push_back({position, normal, uv, color});
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_indices.insert(m_indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m_indices.insert(m_indices.end(), {a, b, c, a, c, d});
}

void MeshBuilder::AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    // The arguments may be evaluated in any order, which does no harm as each AddVertex returns
    // its own vertex's index.
    AddQuad(AddVertex(a, normal, {0, 0}), AddVertex(b, normal, {1, 0}), AddVertex(c, normal, {1, 1}),
            AddVertex(d, normal, {0, 1}));
}

void MeshBuilder::Append(const Mesh& mesh, const glm::mat4& transform, const glm::vec4& tint) {
    // The other mesh counts from its own first vertex: with 10 vertices already here, its index 3
    // becomes 13.
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    // The inverse transpose keeps normals square to the surface when the transform scales
    // unevenly.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex vertex : mesh.vertices()) {
        vertex.position = glm::vec3(transform * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
        vertex.color *= tint;
        m_vertices.push_back(vertex);
    }
    for (std::uint32_t index : mesh.indices())
        m_indices.push_back(base + index);
}

std::shared_ptr<Mesh> MeshBuilder::Build() const { return std::make_shared<Mesh>(m_vertices, m_indices); }

} // namespace Engine
