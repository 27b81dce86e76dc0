#pragma once

#include <glm/glm.hpp>

namespace Engine {

// A screen of fixed pixel size shown in a window: scaled to fit the window's drawable with its aspect
// kept and centred, with bars on the two sides it does not fill. Converts window positions (window
// units, origin top left, as the mouse reports them) into the screen's pixels (origin bottom left).
class Letterbox {
public:
    // drawable: the window's size in pixels; windowUnits: its size in window units (the two differ on
    // HiDPI desktops). Sizes below one pixel count as one.
    Letterbox(glm::ivec2 screen, glm::ivec2 drawable, glm::ivec2 windowUnits);

    // Where the screen is drawn: x, y from the bottom left, width, height, in drawable pixels.
    glm::ivec4 viewport() const { return m_viewport; }
    glm::vec2 windowUnits() const { return glm::vec2(m_drawable) / m_pixelsPerUnit; }

    // True when the window position falls on the screen, not on a bar.
    bool Contains(glm::vec2 windowPoint) const;
    // The screen pixel under a window position; positions on a bar go to the nearest screen edge, as a
    // finger sliding off a phone's glass stays at its border.
    glm::vec2 ToScreen(glm::vec2 windowPoint) const;

private:
    glm::vec2 Unclamped(glm::vec2 windowPoint) const;

    glm::ivec2 m_screen;
    glm::ivec2 m_drawable;
    glm::vec2 m_pixelsPerUnit;
    glm::ivec4 m_viewport;
};

} // namespace Engine
