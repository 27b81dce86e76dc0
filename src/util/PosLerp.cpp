/*
 * Eases an element between two anchored positions: MoveTo picks the side and starts the motion,
 * Update closes in on it, and Snap skips the motion.
 */
#include "util/PosLerp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Zibbet {

void PosLerp::MoveTo(bool shown) {
    if (shown == m_shown || !gameObject().activeInHierarchy())
        return;
    m_shown = shown;
    m_moving = true;
}

void PosLerp::Snap(bool shown) {
    // Set before Target() is called, which reads it to choose the position.
    m_shown = shown;
    m_moving = false;
    Engine::UI::RectTransform::Of(gameObject()).anchoredPosition = Target();
}

void PosLerp::Update() {
    if (!m_moving)
        return;
    auto& rect = Engine::UI::RectTransform::Of(gameObject());
    const glm::vec2 target = Target();
    // Keeps the slide independent of frame rate: with damping 10, one 0.1 s step covers 1 - 1/e,
    // about 63% of the remaining way, as do two steps of 0.05 s.
    const float blend = 1.0f - std::exp(-m_damping * Engine::Time::unscaledDeltaTime());
    rect.anchoredPosition += (target - rect.anchoredPosition) * blend;
    if (glm::distance(rect.anchoredPosition, target) <= m_tolerance) {
        rect.anchoredPosition = target;
        m_moving = false;
    }
}

} // namespace Zibbet
