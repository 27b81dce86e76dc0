#pragma once

#include "ui/AClosablePopup.h"

#include "engine/core/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}

namespace Zibbet {
class Level;
struct FederationInfo;
}

namespace Zibbet::Scene {
class MainSceneManager;
}

namespace Zibbet::UI {
class UICoinBurst;
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// What the win and the lose popups share: a classic or a tournament header with the two score
// rows (name, one cell per throw, total), a button block whose interactable flag is CanClick, the
// one-second coin count-down of a payout, and the fade that leaves for the main menu.
class EndMatchPopup : public Zibbet::UI::AClosablePopup {
public:
    using ScoreTexts = std::array<Engine::Ref<Engine::UI::Text>, 6>; // name, throws 1-4, total

    static constexpr float COUNT_DOWN_SECONDS = 1.0f;
    static constexpr float CLOSE_DELAY = 0.4f;

    Engine::Ref<Engine::UI::CanvasGroup> m_btnContainerCanvasGr;
    Engine::Ref<Engine::GameObject> m_topClassicContainer;
    Engine::Ref<Engine::GameObject> m_topTournamentContainer;
    Engine::Ref<Engine::UI::Image> m_tournamentFedImg;
    Engine::Ref<Engine::UI::Text> m_tournamentFedName; // optional
    ScoreTexts m_playerScoreTexts, m_enemyScoreTexts;
    ScoreTexts m_tournamentPlayerScoreTexts, m_tournamentEnemyScoreTexts;

    bool CanClick() const;
    void SetCanClick(bool value);
    bool isClosing() const { return m_closing; }

    void Awake() override;
    void OnEnable() override;
    void OnClose() override;

protected:
    // The level whose match this popup ends.
    static Level* CurrentMatch();
    static bool IsTournamentMatch();
    // The drawn opponent of the current tournament match: a nation or a federation.
    static const FederationInfo* TournamentOpponent();
    MainSceneManager* MainScene() const;

    void SetScoresAndNameTxt(ScoreTexts& playerTexts, ScoreTexts& enemyTexts, const std::vector<int>& playerScores,
                             const std::vector<int>& enemyScores) const;
    // Shows the header of the match's kind and fills its tables; for a tournament, the flag.
    void ShowHeader(bool tournament, const std::vector<int>& playerScores, const std::vector<int>& enemyScores);

    // Has the ledger pay `owed` times the button's multiplier at once, counts the button's label
    // down to 0 over a second, then closes.
    Engine::Routine Collect(float owed, float multiplier, Zibbet::UI::PushButton* btn, Zibbet::UI::UICoinBurst* ps);
    // Covers the screen, then runs `covered` (which uncovers it), unless the popup is gone by then.
    void FadeInThen(void (EndMatchPopup::*covered)());
    void OnFadeInFinishedGetBackToMainPanel();
    // Under the cover, before the main menu opens.
    virtual void OnCoveredBeforeMainPanel() {}
    // What the closing leads to, once the popup's own notification has gone out.
    virtual void OnLeave() { FadeInThen(&EndMatchPopup::OnFadeInFinishedGetBackToMainPanel); }
    static void FadeOut();

    // "150" for 150, "37.5" for 37.5.
    static std::string AmountText(float amount);

    // Layout: the dim, both headers with their tables, and the button block (returned).
    Zibbet::UI::UILayout BuildResultLayout(Zibbet::UI::UILayout& layout, const std::string& classicTitle,
                                           const std::string& tournamentTitle, const glm::vec4& ribbon);

private:
    void ShowThrowColumns();
    void BuildHeader(Zibbet::UI::UILayout& parent, const std::string& name, const std::string& title,
                     const glm::vec4& ribbon, bool tournament);
    void BuildScoreTable(Zibbet::UI::UILayout& card, ScoreTexts& playerTexts, ScoreTexts& enemyTexts);
    void BuildScoreRow(Zibbet::UI::UILayout row, ScoreTexts& texts, const glm::vec4& colour);

    std::vector<Engine::Ref<Engine::GameObject>> m_throwCells[4]; // cells of each throw column, every table
    bool m_closing = false;
};

} // namespace Zibbet::Scene::MainScene::UI
