#pragma once

#include "core/RatePromptWindow.h"
#include "ui/AUIPopup.h"

#include "engine/tween/Sequence.h"

#include <vector>

namespace Engine::UI {
class RectTransform;
}
namespace Zibbet {
class UIParticles;
}
namespace Zibbet::UI {
class PushButton;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The rate prompt's window, in two steps: "do you like the game?", then "rate it?" with five
// stars that pop in a loop. Its answers are the prompt's positive, negative and neutral actions.
// It registers itself as the prompt's window from construction on: a popup wakes only when it
// first opens, and the prompt is what opens it.
class RatingPopup : public Zibbet::UI::AUIPopup, public Zibbet::RatePromptWindow {
public:
    Engine::Ref<Engine::GameObject> m_likeLayout, m_rateLayout, m_topLayout;
    Engine::Ref<Zibbet::UI::PushButton> m_yesLikeButton, m_noLikeButton, m_yesRateButton, m_noRateButton;
    Engine::Ref<Zibbet::UIParticles> m_likeParticles;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> m_stars;
    Engine::Sequence seq;

    RatingPopup();
    ~RatingPopup() override;

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void OpenRatePanel();
    void YesRateButtonPressed();
    void NoLikeButtonPressed();
    void NoRateButtonPressed();
    // The platform back action: the like step answers no, the rate step postpones.
    void OnBackAction();
    bool onRateStep() const;
    void ShowRatePromptWindow() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace Zibbet::Scene::MainScene::UI
