/*
 * Collects a graphic's triangles in shared vertex and index lists, while parts record which run of
 * indices uses which texture. UseTexture picks the run, and the Add methods lengthen the last one.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace Engine::UI {

void UIMesh::UseTexture(const std::shared_ptr<Texture>& texture) {
    if (!parts.empty() && parts.back().texture == texture)
        return;
    // A run with no triangles yet is given the new texture, which avoids leaving an empty one
    // behind.
    if (!parts.empty() && parts.back().indexCount == 0) {
        parts.back().texture = texture;
        return;
    }
    parts.push_back({texture, indices.size(), 0});
}

void UIMesh::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
                     const glm::vec4& color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({min, uvMin, color});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    vertices.push_back({max, uvMax, color});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    // Two triangles share the diagonal from min to max, so four vertices serve six indices.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    if (parts.empty())
        UseTexture(Texture::White());
    parts.back().indexCount += 6;
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    if (parts.empty())
        UseTexture(Texture::White());
    parts.back().indexCount += 3;
}

float UIMesh::Area() const {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec2 a = vertices[indices[i]].position;
        const glm::vec2 b = vertices[indices[i + 1]].position;
        const glm::vec2 c = vertices[indices[i + 2]].position;
        // Half the cross product, made positive so that winding doesn't matter. Overlaps count
        // twice; a 10 by 4 quad gives 20 + 20 = 40.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace Engine::UI
