#pragma once

#include "engine/platform/Letterbox.h"

#include <glm/glm.hpp>

#include <optional>

namespace Engine {

// The screen the game sees, in pixels, and the part of it not covered by notches or system bars.
// By default it is the window's drawable surface (or a virtual one when headless); with a fixed size
// it stands for a device screen, which the window shows scaled to fit (see Letterbox).
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // x, y (from the bottom left), width, height in pixels.
    static glm::vec4 safeArea();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const glm::vec4& area); // a zero size means the whole screen

    // Fixes the screen at this size whatever the window's; a zero size follows the window again.
    static void SetFixedSize(int width, int height);
    // The window that shows the screen: its drawable in pixels and its size in window units.
    // Zero sizes mean no window.
    static void SetWindow(glm::ivec2 drawablePixels, glm::ivec2 windowUnits);
    // Where the screen sits in the window; nothing without a window.
    static std::optional<Letterbox> letterbox();
    // A window position (window units, origin top left) as a screen pixel (origin bottom left).
    // Without a window, window units are taken for screen pixels.
    static glm::vec2 FromWindow(glm::vec2 windowPoint);

    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 1170;
};

} // namespace Engine
