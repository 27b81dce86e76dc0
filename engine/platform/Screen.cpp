#include "engine/platform/Screen.h"

namespace Engine {

namespace {
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
float g_dpi = 160.0f;
glm::vec4 g_safeArea{0.0f};
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }

glm::vec4 Screen::safeArea() {
    if (g_safeArea.z <= 0.0f || g_safeArea.w <= 0.0f)
        return {0.0f, 0.0f, static_cast<float>(g_width), static_cast<float>(g_height)};
    return g_safeArea;
}

void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

void Screen::SetDpi(float dpi) { g_dpi = dpi > 0.0f ? dpi : 160.0f; }
void Screen::SetSafeArea(const glm::vec4& area) { g_safeArea = area; }

} // namespace Engine
