#include "ui/UIPopIn.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet::UI {

// Popups open from button clicks, inside the UI system's input step, where no system may be
// created: the tween system has to exist beforehand.
void UIPopIn::Awake() { Engine::World::Current().GetSystem<Engine::TweenSystem>(); }

void UIPopIn::OnEnable() {
    if (m_card) {
        Engine::Ref<Engine::UI::RectTransform> card = m_card;
        card->scale = glm::vec2(START_SCALE);
        m_scaleTween = Engine::Tween::To([card] { return card ? card->scale : glm::vec2(1.0f); },
                                         [card](glm::vec2 scale) {
                                             if (card)
                                                 card->scale = scale;
                                         },
                                         glm::vec2(1.0f), DURATION)
                           .SetEase(Engine::Ease::OutBack)
                           .SetUpdate(true)
                           .SetTarget(*this);
    }
    if (m_group) {
        Engine::Ref<Engine::UI::CanvasGroup> group = m_group;
        group->alpha = 0.0f;
        m_fadeTween = Engine::Tween::To([group] { return group ? group->alpha : 1.0f; },
                                        [group](float alpha) {
                                            if (group)
                                                group->alpha = alpha;
                                        },
                                        1.0f, DURATION * 0.7f)
                          .SetUpdate(true)
                          .SetTarget(*this);
    }
}

// Hidden halfway: the next showing starts from the beginning again.
void UIPopIn::OnDisable() {
    m_scaleTween.Kill(true);
    m_fadeTween.Kill(true);
}

} // namespace Zibbet::UI
