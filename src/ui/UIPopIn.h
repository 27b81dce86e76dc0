#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
}

namespace Zibbet::UI {

// Each time its object is shown, the card grows into place and the dim behind it fades in, so
// a popup arrives rather than appears. Closing stays instant: a closed popup is gone at once.
class UIPopIn : public Engine::Component {
public:
    static constexpr float DURATION = 0.22f;
    static constexpr float START_SCALE = 0.88f;

    Engine::Ref<Engine::UI::RectTransform> m_card;
    Engine::Ref<Engine::UI::CanvasGroup> m_group;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween m_scaleTween;
    Engine::Tween m_fadeTween;
};

} // namespace Zibbet::UI
