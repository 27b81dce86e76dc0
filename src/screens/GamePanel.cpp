/*
 * Runs the score display of a match and settles the match when it ends. ShowHUD makes a fresh
 * scoreboard, Update copies its totals into the label, and the level's finish event starts
 * EndMatchCR, which books the win or loss, shows the result and goes back to the menu. The
 * scoreboard lives from ShowHUD until the panel is disabled, and without one the finish event is
 * ignored.
 */
#include "screens/GamePanel.h"

#include "screens/MainPanel.h"

#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "match/Level.h"
#include "ui/AUIManager.h"
#include "ui/UILayout.h"

#include "ui/PushButton.h"

#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;

void GamePanel::BuildLayout(Zibbet::UI::UILayout& layout) {
    const auto& style = layout.style();
    auto safe = layout.SafeArea();
    auto score = safe.Child("Score");
    score.Place({0.5f, 1.0f}, {0.0f, -60.0f}, {900.0f, 200.0f});
    score.AsPanel(style.bar, 60.0f).raycastTarget = false;
    m_scoreText = &score.Label("Totals", "YOU 0 - 0 CPU", TextStyle::Title, style.lightText);
    auto result = safe.Child("Result");
    result.Place({0.5f, 0.5f}, {0.0f, 200.0f}, {1100.0f, 300.0f});
    m_resultText = &result.AsLabel("", TextStyle::Title, style.coin);
    m_resultText->fontSize = m_resultText->maxSize = 160;
    m_resultText->outline = true;
    m_resultText->outlineColor = style.backgroundBottom;
    m_resultText->outlineWidth = 8.0f;
}

void GamePanel::ShowHUD() {
    m_scoreboard = std::make_unique<Zibbet::MatchScoreboard>();
    // Must be cleared along with the new scoreboard, or OnMatchFinished would ignore the end of
    // this match.
    m_deciding = false;
    m_resultText->text.clear();
}

void GamePanel::OnEnable() { Level::OnMatchFinished.Add(this, &GamePanel::OnMatchFinished); }

void GamePanel::OnDisable() {
    Level::OnMatchFinished.Remove(this, &GamePanel::OnMatchFinished);
    m_scoreboard.reset();
}

void GamePanel::Update() {
    if (m_scoreboard)
        m_scoreText->text =
            "YOU " + std::to_string(m_scoreboard->total(0)) + " - " + std::to_string(m_scoreboard->total(1)) + " CPU";
}

void GamePanel::OnMatchFinished() {
    // A second finish event during the result pause would otherwise count the same match twice.
    if (!m_scoreboard || m_deciding)
        return;
    m_deciding = true;
    // The result is read now and passed by value, so the routine does not need the scoreboard,
    // which OnDisable destroys.
    StartRoutine(EndMatchCR(m_scoreboard->playerWon()));
}

Engine::Routine GamePanel::EndMatchCR(bool won) {
    GameDatas& datas = ApplicationManager::datas();
    won ? datas.SetGameWonCount(datas.gameWonCount() + 1) : datas.SetGameLostCount(datas.gameLostCount() + 1);
    if (GameManager* manager = GameManager::Instance())
        won ? manager->LevelWon() : manager->LevelFailed();
    m_resultText->text = won ? "YOU WIN!" : "YOU LOSE";
    co_await Engine::WaitForSeconds(RESULT_SECONDS);
    if (UIManager())
        MainPanel::ReturnToMenu(*UIManager());
}

} // namespace Zibbet::Scene::MainScene::UI
