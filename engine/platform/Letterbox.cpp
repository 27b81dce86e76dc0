/*
 * Fits the screen into the drawable once, in the constructor, and maps window points through the
 * result. Contains and ToScreen both start from Unclamped, so they agree on where the screen lies.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox::Letterbox(glm::ivec2 screen, glm::ivec2 drawable, glm::ivec2 windowUnits)
    : m_screen(glm::max(screen, glm::ivec2(1))), m_drawable(glm::max(drawable, glm::ivec2(1))) {
    const glm::vec2 units(glm::max(windowUnits, glm::ivec2(1)));
    m_pixelsPerUnit = glm::vec2(m_drawable) / units;
    // The smaller ratio fits both axes: a 100x200 screen in a 400x400 drawable gets scale 2, size
    // 200x400 and origin (100, 0).
    const float scale = std::min(static_cast<float>(m_drawable.x) / static_cast<float>(m_screen.x),
                                 static_cast<float>(m_drawable.y) / static_cast<float>(m_screen.y));
    // Rounding could give 0 for a very thin fit, and Unclamped divides by this size.
    const glm::ivec2 size = glm::clamp(glm::ivec2(glm::round(glm::vec2(m_screen) * scale)), glm::ivec2(1), m_drawable);
    const glm::ivec2 origin = (m_drawable - size) / 2;
    m_viewport = {origin.x, origin.y, size.x, size.y};
}

glm::vec2 Letterbox::Unclamped(glm::vec2 windowPoint) const {
    const glm::vec2 pixel = windowPoint * m_pixelsPerUnit;
    // Window y grows downwards, so it is taken from the drawable's height.
    const glm::vec2 fromBottomLeft(pixel.x - static_cast<float>(m_viewport.x),
                                   static_cast<float>(m_drawable.y) - pixel.y - static_cast<float>(m_viewport.y));
    return fromBottomLeft * glm::vec2(m_screen) / glm::vec2(m_viewport.z, m_viewport.w);
}

bool Letterbox::Contains(glm::vec2 windowPoint) const {
    const glm::vec2 point = Unclamped(windowPoint);
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(m_screen.x) &&
           point.y <= static_cast<float>(m_screen.y);
}

glm::vec2 Letterbox::ToScreen(glm::vec2 windowPoint) const {
    return glm::clamp(Unclamped(windowPoint), glm::vec2(0.0f), glm::vec2(m_screen));
}

} // namespace Engine
