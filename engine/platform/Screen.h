#pragma once

#include <glm/glm.hpp>

namespace Engine {

// The drawable surface in pixels (the window's, or a virtual one when headless), and the part of it
// not covered by notches or system bars.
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

    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 1170;
};

} // namespace Engine
