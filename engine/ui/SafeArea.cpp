/*
 * Turns the screen's safe area into anchors, and redoes it when the area or screen size differs
 * from the last one applied.
 */
#include "engine/ui/SafeArea.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void SafeArea::Awake() { Apply(); }

void SafeArea::LateUpdate() {
    if (Screen::safeArea() != m_appliedArea || glm::ivec2(Screen::width(), Screen::height()) != m_appliedScreen)
        Apply();
}

void SafeArea::Apply() {
    m_appliedArea = Screen::safeArea();
    m_appliedScreen = {Screen::width(), Screen::height()};
    // Converted to float so that the divisions below give fractions.
    const glm::vec2 screen(m_appliedScreen);
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.anchorMin = glm::vec2(m_appliedArea.x, m_appliedArea.y) / screen;
    // On a screen 2400 high, an area from y = 120 and 2160 high gives anchors 0.05 and 0.95.
    // Offsets are left alone.
    rect.anchorMax = (glm::vec2(m_appliedArea.x, m_appliedArea.y) + glm::vec2(m_appliedArea.z, m_appliedArea.w)) / screen;
}

} // namespace Engine::UI
