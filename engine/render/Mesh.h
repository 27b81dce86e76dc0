#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f}; // multiplies the material colour
};

// Triangles in memory, uploaded to GL on first draw. Front faces wind so that the cross product
// of their edges (b − a) × (c − a) points out of the surface. Physics reads positions and
// indices for mesh colliders.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    glm::vec3 boundsMin() const { return m_boundsMin; }
    glm::vec3 boundsMax() const { return m_boundsMax; }

    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    // Binds the vertex array (uploading first when needed) and draws it. No-op without a context.
    void Draw() const;

private:
    void Upload() const;
    void ComputeBounds();

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    glm::vec3 m_boundsMin{0.0f};
    glm::vec3 m_boundsMax{0.0f};
    mutable unsigned m_vertexArray = 0;
    mutable unsigned m_vertexBuffer = 0;
    mutable unsigned m_indexBuffer = 0;
    mutable std::uint64_t m_generation = 0;
    mutable bool m_dirty = true;
};

} // namespace Engine
