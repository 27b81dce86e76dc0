/*
 * Turns pointer input into the button's events, after Selectable has handled a press or release.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        OnPressed.Invoke();
}

void Button::OnPointerUp(const PointerEventData& data) {
    // Read first, to catch the state before Selectable handles the release.
    const bool wasPressed = isPressed();
    Selectable::OnPointerUp(data);
    if (wasPressed)
        OnReleased.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) { Click(); }

void Button::Click() {
    if (IsInteractable())
        OnClicked.Invoke();
}

} // namespace Engine::UI
