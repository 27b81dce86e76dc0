#pragma once

#include "core/MatchOutcome.h"
#include "match/ScoreTally.h"
#include "ui/AUIPanel.h"

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class RectTransform;
class Text;
}
namespace Zibbet {
class Level;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

class BannerAnimator;
class PerfectBanner;
class PlayerInfo;
class ScoreFeedback;

// The match HUD: both score blocks, the level label, the turn banner, the three-point banner, the
// score pop-ups and the swipe hint. When the level it shows has its match decided, it opens the
// result popup; the level's referee decides and the ledger books.
class GamePanel : public Zibbet::UI::AUIPanel {
public:
    static constexpr const char* TOURNAMENT_LABEL = "TOURNAMENT";
    static constexpr float LEVEL_TEXT_SHOWN_Y = -40.0f;
    static constexpr float LEVEL_TEXT_HIDDEN_Y = 80.0f;
    static constexpr float HINT_DELAY = 1.1f;
    static constexpr double SCORE_READ_SECONDS = 1.0; // a score pop-up is up this long before the turn banner

    Engine::Ref<Engine::UI::Text> m_levelText;
    std::array<Engine::Ref<PlayerInfo>, 2> m_playerInfos;
    std::array<Engine::Ref<Engine::UI::RectTransform>, 2> m_playerInfoRects;
    std::array<float, 2> m_playerInfoHiddenXPoses{-700.0f, 700.0f};
    Engine::Ref<BannerAnimator> m_banner;
    Engine::Ref<PerfectBanner> m_perfectBanner;
    Engine::Ref<Engine::GameObject> m_tutoGO;
    std::string m_scoreFeedbackTemplate;
    Engine::Ref<Engine::UI::RectTransform> m_feedbackLayer; // where the pop-ups are created
    float m_timeWithoutInput = 0.0f;

    void ShowHUD();
    void HideHUD();
    void UpdateFocus(int player, bool focus, float delay);
    void UpdateBagIndexFocus(int player, int index);
    void UpdateScore(int playerIndex, int bagIndex, int score, glm::vec3 pos);
    // Shows a bag's score from the tally on its side's block, without pop-up or banner. False when
    // the block has no cell for the bag.
    bool ShowScore(int playerIndex, int bagIndex);
    void OnMatchDecided(const Zibbet::MatchOutcome& outcome);
    static bool IsTouchingInput();

    // The result of the last match this HUD showed the end of: true for a win.
    std::optional<bool> lastMatchWon() const { return m_lastMatchWon; }
    PlayerInfo* playerInfo(int player) const;
    // What both blocks show: the tally of the level shown, or the sample a HUD without a level shows
    // (the gallery's), or nothing.
    const Zibbet::ScoreTally& tally() const;
    void ShowSample(const Zibbet::ScoreTally& sample) { m_sample = &sample; }
    // The score pop-ups on screen now.
    std::vector<ScoreFeedback*> ScorePopUps() const;

    void BuildLayout(Zibbet::UI::UILayout& layout);

private:
    Engine::Routine FocusCR(int player, bool focus, float delay);
    Engine::Routine AnnounceTurnCR(int player);
    Engine::Routine HintCR();
    void SetHintVisible(bool visible);
    // A score pop-up or the three-point banner is on screen.
    bool ScoreShowing() const;
    void ListenTo(Zibbet::Level* level);
    void OpenResultPopup(bool won);
    static bool InputOpen();
    static bool TutorialDone();
    void BuildHint(Zibbet::UI::UILayout& layout);

    std::vector<Engine::Subscription> m_levelListeners; // the shown level's
    Engine::Ref<Zibbet::Level> m_level; // the level shown
    const Zibbet::ScoreTally* m_sample = nullptr;
    bool m_matchLive = false;
    int m_focusedPlayer = -1; // whose turn the HUD announced last
    std::optional<bool> m_lastMatchWon;
    Engine::RoutineHandle m_hintRoutine;
    std::array<Engine::Tween, 2> m_blockTweens;
    Engine::Tween m_levelTextTween;
};

} // namespace Zibbet::Scene::MainScene::UI
