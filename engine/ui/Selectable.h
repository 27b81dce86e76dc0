#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

// The common ground of controls: the interactable switch (combined with the canvas groups
// above), the pressed state and the colour tint of the target graphic for each state.
class Selectable : public Component, public PointerHandler {
public:
    struct ColorBlock {
        glm::vec4 normal{1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f; // seconds of unscaled time
    };

    bool interactable = true;
    Ref<Graphic> targetGraphic; // the graphic on this object unless set
    bool tintTransition = true;
    ColorBlock colors;

    // Own switch, active object, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    glm::vec4 TargetTint() const;
    void ApplyTintNow();
    Graphic* ResolveTarget();

private:
    bool m_pressed = false;
};

} // namespace Engine::UI
