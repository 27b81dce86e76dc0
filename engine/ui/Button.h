#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// A push button. Press and release are announced whenever the button is interactable; a click
// when the finger goes up over the button it went down on. Subclasses that add feedback override
// the pointer methods and call these.
class Button : public Selectable {
public:
    Event<> OnClicked;
    Event<> OnPressed;
    Event<> OnReleased;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    // A click from code (keyboard, tests, the bot player); ignored when not interactable.
    void Click();
};

} // namespace Engine::UI
