#pragma once

#include "match/ScoreTally.h"
#include "screens/hud/SmallScore.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// One side's score block in the match HUD: name, total and one cell per bag. The block in focus
// (whose turn it is) slides inwards, lights up and shows its outer stroke.
class PlayerInfo : public Engine::Component {
public:
    static constexpr float NAME_SIZE = 54.0f;
    static constexpr int NAME_MIN_SIZE = 42; // smaller does not read over the block's colour

    Engine::Ref<Engine::UI::Text> m_nameTxt;
    Engine::Ref<Engine::UI::Text> m_scoreTxt;
    std::vector<Engine::Ref<SmallScore>> m_bagScores;
    Engine::Ref<Engine::UI::RectTransform> m_containerRect;
    std::array<float, 2> m_containerXposes{0.0f, 0.0f}; // [0] not focused, [1] focused
    Engine::Ref<Engine::UI::Image> m_backImg;
    Engine::Ref<Engine::UI::Image> m_shadowImg;
    Engine::Ref<Engine::UI::Image> m_outerStrokeImg;

    // The block shows side `side` of the tally its owner reads it from (the HUD: the shown level's);
    // it never writes to it. Until it is given one it shows no points.
    using TallySource = std::function<const Zibbet::ScoreTally&()>;
    void UseTally(TallySource tally, int side);
    void Init(const std::string& name);
    void SetFocus(bool focus);
    void SetCurrentBag(int index);
    // Shows a bag's new score in its cell and the tally's new total.
    void SetScore(int bagIndex, int score);
    // Empties the cells and shows the tally's total (after the tally's bags were emptied).
    void ClearScores();
    SmallScore* GetBag(int index) const;
    int GetScore(int index) const;
    // The sum of the bags this block has cells for.
    int GetTotalScore() const;
    std::vector<int> GetAllScores() const;

    // A block of `cells` bag cells in the player's (blue) or the opponent's (red) colours; the
    // opponent's block mirrors the player's, its cells on the right.
    void BuildLayout(Zibbet::UI::UILayout& layout, bool isPlayer, int cells);
    static void BuildCell(Zibbet::UI::UILayout& layout, SmallScore& cell);
    // Shows `name` on `label` no smaller than its minimum size: what does not fit at that size is
    // cut and ends with an ellipsis.
    static void FitName(Engine::UI::Text& label, const std::string& name);

    void Awake() override;

private:
    int BagCount() const;
    void ShowBagCells();
    void RefreshTotal(bool punch);
    void KillTweens();

    static inline const Zibbet::ScoreTally NO_SCORES;
    TallySource m_tally = []() -> const Zibbet::ScoreTally& { return NO_SCORES; };
    int m_side = Zibbet::ScoreTally::PLAYER;
    Engine::Tween m_containerTween, m_backTween, m_shadowTween, m_shadowYTween, m_strokeScaleTween, m_strokeAlphaTween,
        m_totalTween;
};

} // namespace Zibbet::Scene::MainScene::UI
