/*
 * Turns the control's state into a tint on its target graphic. Pointer events only set the pressed
 * flag; LateUpdate then fades the tint towards the colour for the current state, while Awake and
 * OnDisable set it at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Evaluate(gameObject()).interactable;
}

void Selectable::Awake() { ApplyTintNow(); }

Graphic* Selectable::ResolveTarget() {
    // Looked up again on each call until a graphic is found.
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>(); // added after this control, or not at all
    return targetGraphic.get();
}

void Selectable::OnDisable() {
    // Drops the press, so the control does not come back still pressed when enabled again.
    m_pressed = false;
    ApplyTintNow();
}

glm::vec4 Selectable::TargetTint() const {
    // Disabled wins over pressed, even if the control is switched off during a press.
    if (!IsInteractable())
        return colors.disabled;
    return m_pressed ? colors.pressed : colors.normal;
}

void Selectable::ApplyTintNow() {
    if (Graphic* graphic = ResolveTarget(); graphic && tintTransition)
        graphic->tint = TargetTint();
}

void Selectable::LateUpdate() {
    Graphic* graphic = ResolveTarget();
    if (!graphic || !tintTransition)
        return;
    const glm::vec4 target = TargetTint();
    if (colors.fadeDuration <= 0.0f) {
        graphic->tint = target;
        return;
    }
    // Each frame closes a share of the remaining gap: 0.016 s of a 0.1 s fade covers 16 percent,
    // so the change slows towards its end. The clamp stops a long frame from overshooting.
    const float step = std::clamp(Time::unscaledDeltaTime() / colors.fadeDuration, 0.0f, 1.0f);
    graphic->tint += (target - graphic->tint) * step;
}

void Selectable::OnPointerDown(const PointerEventData& data) { m_pressed = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData& data) { m_pressed = false; }

} // namespace Engine::UI
