#pragma once

#include "match/MatchScoreboard.h"
#include "ui/AUIPanel.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>

namespace Engine::UI {
class Text;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The match screen: both totals while the bags fly, and at the end the decision (a tie goes to
// the player), the level's bookkeeping and the way back to the main menu.
class GamePanel : public Zibbet::UI::AUIPanel {
public:
    static constexpr float RESULT_SECONDS = 2.0f;

    Engine::Ref<Engine::UI::Text> m_scoreText;
    Engine::Ref<Engine::UI::Text> m_resultText;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void ShowHUD();
    bool OnBackAction() override { return false; } // no leaving a match half-played

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMatchFinished();
    Engine::Routine EndMatchCR(bool won);

    std::unique_ptr<Zibbet::MatchScoreboard> m_scoreboard;
    bool m_deciding = false;
};

} // namespace Zibbet::Scene::MainScene::UI
