#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Engine::UI {

struct UIVertex {
    glm::vec2 position; // the graphic's local space while building, screen pixels once placed
    glm::vec2 uv;
    glm::vec4 color;    // straight (not premultiplied) alpha
};

// The triangles of one graphic, in runs that each draw from one texture.
struct UIMesh {
    struct Part {
        std::shared_ptr<Texture> texture;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Part> parts;

    void Clear() { vertices.clear(); indices.clear(); parts.clear(); }
    // Triangles added from now on draw from this texture.
    void UseTexture(const std::shared_ptr<Texture>& texture);
    void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
                 const glm::vec4& color);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    float Area() const; // of all triangles, in the vertices' units (tests and fill checks)
};

} // namespace Engine::UI
