#pragma once

#include "ui/AUIPanel.h"

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The tournament's door: its play button draws a national opponent not yet beaten and turns the
// main menu into that match's pre-match screen.
class TournamentPanel : public Zibbet::UI::AUIPanel {
public:
    Engine::Ref<Zibbet::UI::PushButton> m_playBtn;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void OnClickPlayAgainstSelectedOpponent();
    void Awake() override;
};

} // namespace Zibbet::Scene::MainScene::UI
