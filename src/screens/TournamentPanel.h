#pragma once

#include "ui/AUIPanel.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine::UI {
class Text;
}

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The tournament desk: the beaten counter, the drawn opponent with its prize, the cooldown before
// the next draw, play, and the switch between the national and the world tournament.
class TournamentPanel : public Zibbet::UI::AUIPanel {
public:
    Engine::Ref<Zibbet::UI::PushButton> m_playBtn;
    Engine::Ref<Zibbet::UI::PushButton> m_usTabBtn;
    Engine::Ref<Zibbet::UI::PushButton> m_worldTabBtn;
    Engine::Ref<Engine::UI::Text> m_cupCounterTxt;
    Engine::Ref<Engine::UI::Text> m_opponentTxt;
    Engine::Ref<Engine::UI::Text> m_coolDownTxt;
    bool m_isInternational = false;
    bool m_isCoolDownUSAFinished = false;
    bool m_isCoolDownInternationalFinished = false;

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void UpdateAllPage();
    void UpdateTopInfos();
    void UpdateMenuState();
    void UpdateTabBtns();
    bool HasOpponentSelected() const;
    bool IsCoolDownFinished() const;
    // Draws the mode's next opponent, never the one drawn before.
    void DrawOpponent();
    // What a rewarded advertisement buys: the cooldown ended now, or another opponent, the
    // unbeaten ones twice as likely.
    void DoSkipCoolDown();
    void DoRerollSelectedOpponent();

    void OnClickPlayAgainstSelectedOpponent();
    void OnClickUSWorldTab();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    static std::uint32_t CoolDownEndOf(bool international);
    void RefreshCoolDownFlags();

    glm::vec4 m_counterColor{1.0f};
};

} // namespace Zibbet::Scene::MainScene::UI
