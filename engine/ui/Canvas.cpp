/*
 * Works out how many pixels a canvas unit covers and keeps the canvas registered with the UISystem
 * while enabled. A nested canvas asks the one above it, so a whole tree shares the root's scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace Engine::UI {

float Canvas::ScaleFactorFor(const glm::vec2& screen, const glm::vec2& reference, float match) {
    // Sizes of zero or less have no usable ratio or logarithm, so they give a neutral scale.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    const float t = glm::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Twice the reference width at equal height gives logs 1 and 0; a match of 0.5 yields 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas())
        return gameObject().parentObject()->GetComponentInParent<Canvas>()->scaleFactor();
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return screen / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::Awake() {
    RectTransform& rect = RectTransform::Of(gameObject());
    // A nested canvas keeps its authored rectangle.
    if (isRootCanvas())
        rect.Stretch();
}

void Canvas::OnEnable() { gameObject().world().GetSystem<UISystem>().Register(*this); }
void Canvas::OnDisable() {
    if (auto* ui = gameObject().world().FindSystem<UISystem>())
        ui->Unregister(*this);
}

} // namespace Engine::UI
