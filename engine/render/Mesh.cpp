/*
 * Keeps a triangle mesh in ordinary memory and copies it to GL only when it is drawn. SetData
 * stores the data, recomputes the bounds and marks the mesh dirty; the next Draw uploads it if a
 * context exists. The GL names belong to the context generation they were made in, so after a
 * context change they are forgotten and the kept data is uploaded again.
 */
#include "engine/render/Mesh.h"

#include "engine/render/DrawCounters.h"
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Engine {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    SetData(std::move(vertices), std::move(indices));
}

Mesh::~Mesh() {
    // Names from an older generation must not be deleted: in the new context the same numbers may
    // belong to other objects.
    if (m_vertexArray && GraphicsDevice::available() && GraphicsDevice::generation() == m_generation) {
        glDeleteVertexArrays(1, &m_vertexArray);
        glDeleteBuffers(1, &m_vertexBuffer);
        glDeleteBuffers(1, &m_indexBuffer);
    }
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ComputeBounds();
    m_dirty = true;
}

void Mesh::ComputeBounds() {
    if (m_vertices.empty()) {
        m_boundsMin = m_boundsMax = glm::vec3(0.0f);
        return;
    }
    // Starting from the first vertex instead of zero keeps the origin out of the box: x values 2
    // and 5 give 2 to 5, not 0 to 5.
    m_boundsMin = m_boundsMax = m_vertices.front().position;
    for (const Vertex& vertex : m_vertices) {
        m_boundsMin = glm::min(m_boundsMin, vertex.position);
        m_boundsMax = glm::max(m_boundsMax, vertex.position);
    }
}

void Mesh::Draw() const {
    if (!GraphicsDevice::available() || m_indices.empty())
        return;
    // The old names are dropped, not deleted, and zero makes Upload generate new ones.
    if (m_generation != GraphicsDevice::generation()) {
        m_vertexArray = m_vertexBuffer = m_indexBuffer = 0;
        m_dirty = true;
    }
    if (m_dirty)
        Upload();
    glBindVertexArray(m_vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_INT, nullptr);
    DrawCounters::CountDraw();
}

void Mesh::Upload() const {
    // New data for the same context reuses the existing names; only their contents are replaced.
    if (!m_vertexArray) {
        glGenVertexArrays(1, &m_vertexArray);
        glGenBuffers(1, &m_vertexBuffer);
        glGenBuffers(1, &m_indexBuffer);
        m_generation = GraphicsDevice::generation();
    }
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be bound first; that is why Draw can
    // bind the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(std::uint32_t)),
                 m_indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The slot numbers must match the layout locations in BuiltinShaders, and the component counts
    // the fields of Vertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    m_dirty = false;
}

} // namespace Engine
