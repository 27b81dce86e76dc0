#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <array>

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// A band that opens across the screen while its text glides through it: whose turn it is, or
// "BONUS LEVEL". Calls while it is showing are ignored.
class BannerUI : public Engine::Component {
public:
    Engine::Ref<Engine::UI::RectTransform> m_maskRect;
    float m_maskHeight = 260.0f;
    Engine::Ref<Engine::UI::Image> m_backImage;
    std::array<glm::vec4, 3> m_backColors{}; // the start colour, the player's, the opponent's
    Engine::Ref<Engine::UI::Text> m_text;
    Engine::Ref<Engine::UI::Text> m_shadowText;
    std::array<glm::vec4, 2> m_shadowColors{}; // the player's, the opponent's

    void ShowBanner(bool isPlayerTurn);
    void ShowBonusLevel();
    bool isShowing() const { return gameObject().activeSelf(); }

    void BuildLayout(Zibbet::UI::UILayout& layout);

private:
    void Play(const std::string& text, const glm::vec4& shadow, const glm::vec4& target);

    Engine::Sequence m_sequence;
};

} // namespace Zibbet::Scene::MainScene::UI
