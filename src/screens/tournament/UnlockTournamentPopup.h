#pragma once

#include "ui/AClosablePopup.h"

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Animator;
class GameObject;
struct AnimationEventKey;
}
namespace Zibbet {
class UIParticles;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// Announces that a tournament has opened: the national one ([0]) or the world one ([1]). OK plays
// the closing animation; its last event raises onClosePopupAction, and the menu then closes the
// popup and opens the tournament map.
class UnlockTournamentPopup : public Zibbet::UI::AClosablePopup {
public:
    static constexpr const char* CLOSE_EVENT = "OnCloseAE";

    Engine::Event<> onClosePopupAction;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::GameObject> m_blockClickGO;
    Engine::Ref<Engine::GameObject> m_contentGOs[2];
    Engine::Ref<Zibbet::UIParticles> m_openPS;
    Engine::Ref<Zibbet::UI::PushButton> m_okBtn;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Init(bool isInternational);
    void OnClickOkBtn();
    // Back ends the announcement as OK does: the closing plays and leads on into the desk.
    bool OnBackKey() override;
    void OnCloseAE();
    bool isInternational() const { return m_isInternational; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimationEvent(const Engine::AnimationEventKey& key);

    Engine::Subscription m_animationEvents;
    bool m_isInternational = false;
};

} // namespace Zibbet::Scene::MainScene::UI
