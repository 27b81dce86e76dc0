/*
 * Holds the screen's size, dpi and safe area for the whole process and maps window points to
 * screen pixels. The size comes from the window through SetWindow, unless SetFixedSize has set
 * g_fixed. The drawable is remembered even then, so a zero fixed size can return to it.
 */
#include "engine/platform/Screen.h"

namespace Engine {

namespace {
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
float g_dpi = 160.0f;
glm::vec4 g_safeArea{0.0f};
bool g_fixed = false;
glm::ivec2 g_drawable{0};
glm::ivec2 g_windowUnits{0};
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }

glm::vec4 Screen::safeArea() {
    // Worked out at each call, so the default area follows later size changes.
    if (g_safeArea.z <= 0.0f || g_safeArea.w <= 0.0f)
        return {0.0f, 0.0f, static_cast<float>(g_width), static_cast<float>(g_height)};
    return g_safeArea;
}

void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

void Screen::SetFixedSize(int width, int height) {
    g_fixed = width > 0 && height > 0;
    if (g_fixed)
        SetSize(width, height);
    else if (g_drawable.x > 0 && g_drawable.y > 0)
        SetSize(g_drawable.x, g_drawable.y);
}

void Screen::SetWindow(glm::ivec2 drawablePixels, glm::ivec2 windowUnits) {
    const bool shown = drawablePixels.x > 0 && drawablePixels.y > 0;
    // A window without a drawable clears both sizes, but the screen keeps its last width and
    // height.
    g_drawable = shown ? drawablePixels : glm::ivec2(0);
    g_windowUnits = shown ? glm::max(windowUnits, glm::ivec2(1)) : glm::ivec2(0);
    if (shown && !g_fixed)
        SetSize(drawablePixels.x, drawablePixels.y);
}

std::optional<Letterbox> Screen::letterbox() {
    // Testing x is enough: SetWindow stores two positive sides or two zeros.
    if (g_drawable.x <= 0)
        return std::nullopt;
    return Letterbox({g_width, g_height}, g_drawable, g_windowUnits);
}

glm::vec2 Screen::FromWindow(glm::vec2 windowPoint) {
    if (auto box = letterbox())
        return box->ToScreen(windowPoint);
    // Flips y: at height 1170, window y 100 becomes 1070.
    return {windowPoint.x, static_cast<float>(g_height) - windowPoint.y};
}

void Screen::SetDpi(float dpi) { g_dpi = dpi > 0.0f ? dpi : 160.0f; }
void Screen::SetSafeArea(const glm::vec4& area) { g_safeArea = area; }

} // namespace Engine
