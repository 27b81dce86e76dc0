#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class ParticleSystem;
struct AnimationEventKey;
}
namespace Engine::UI {
class Text;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The big "RINGER +3" banner of a bag in the hole, with a glow and a burst of confetti. Its
// animation ("Show", restarted by the trigger "Do") hides it at its end.
class PerfectBanner : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> m_text;
    Engine::Ref<Engine::GameObject> m_additiveEffectGO;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::ParticleSystem> m_ps;

    void Show(int value);
    void OnAnimationFinishAE();
    bool isShowing() const { return gameObject().activeSelf(); }

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Awake() override;
    void OnEnable() override;

private:
    void OnAnimationEvent(const Engine::AnimationEventKey& key);

    Engine::Subscription m_animationEvents;
    void RestartParticles();
};

} // namespace Zibbet::Scene::MainScene::UI
