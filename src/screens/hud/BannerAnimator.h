#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
struct AnimationEventKey;
}
namespace Engine::UI {
class Image;
class Text;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The turn banner: a ribbon with the thrower's portrait sweeps across the screen, "YOUR TURN" or
// "<NAME>'S TURN". Its animator picks the player's or the opponent's sweep by the flag "player"
// and starts on the trigger "Play"; the animation's last event hides it.
class BannerAnimator : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> m_animator;
    std::vector<Engine::Ref<Engine::UI::Image>> m_characterImgs;
    Engine::Ref<Engine::UI::Text> m_text;
    Engine::Ref<Engine::UI::Image> m_ribbon;

    void ShowBanner(bool isPlayerTurn);
    void OnAnimationFinishedAE();
    bool isShowing() const { return gameObject().activeSelf(); }

    static std::string TurnText(bool isPlayerTurn, const std::string& opponentName);

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void Awake() override;

private:
    Engine::Routine ShowBannerCR(bool isPlayerTurn);
    void OnAnimationEvent(const Engine::AnimationEventKey& key);

    Engine::Subscription m_animationEvents;
};

} // namespace Zibbet::Scene::MainScene::UI
