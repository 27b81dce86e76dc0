/*
 * Gives the UI its rectangle arithmetic, storing a corner and a size and deriving the opposite
 * corner from them.
 */
#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace Engine::UI {

// An axis-aligned rectangle: its bottom-left corner and its size (y grows upwards).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    // The corners are not sorted: a max below min gives a negative size, which empty() reports as
    // empty.
    static Rect FromMinMax(const glm::vec2& min, const glm::vec2& max) { return {min, max - min}; }

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool empty() const { return size.x <= 0.0f || size.y <= 0.0f; }
    // All four edges count as inside, so neighbours that touch both contain a point on their
    // shared edge.
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    Rect Intersect(const Rect& other) const {
        const glm::vec2 low = glm::max(min, other.min);
        // Raising high to low makes the overlap of separate rectangles zero-sized: 0..10 with
        // 20..30 gives low 20 and high 20.
        const glm::vec2 high = glm::max(low, glm::min(max(), other.max()));
        return FromMinMax(low, high);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine::UI
