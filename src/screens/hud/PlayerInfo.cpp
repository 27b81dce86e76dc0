/*
 * Builds and runs one side's score block: BuildLayout makes the objects and keeps references to
 * them, Init puts them in the resting state under a name, and SetFocus, SetCurrentBag and SetScore
 * change them from there. The block holds no points for its total, only a source function and a
 * side, and reads the tally afresh at each refresh. UseTally therefore belongs before Init, which
 * already shows the total. Two counts are in play: the cells built, and BagCount, possibly
 * smaller, which decides how many are shown and cleared.
 */
#include "screens/hud/PlayerInfo.h"

#include "core/ApplicationManager.h"
#include "screens/hud/HudStyle.h"
#include "ui/UILayout.h"
#include "ui/UITweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace Zibbet::Scene::MainScene::UI {

using Engine::Ease;
using Zibbet::UI::UITweens;

namespace {
constexpr float FOCUS_SECONDS = 0.5f;
}

void PlayerInfo::BuildLayout(Zibbet::UI::UILayout& layout, bool isPlayer, int cells) {
    using Zibbet::UI::TextStyle;
    using Zibbet::UI::UILayout;
    // Mirrors the x offsets. For the opponent the resting and focused positions become -24 and -56
    // from the right edge, so gaining focus moves either block 32 units towards the middle.
    const float side = isPlayer ? 1.0f : -1.0f;
    m_containerXposes = {24.0f * side, 56.0f * side};
    UILayout container = layout.Child("Container");
    container.Place({isPlayer ? 0.0f : 1.0f, 1.0f}, {m_containerXposes[0], 0.0f}, {520.0f, 290.0f});
    m_containerRect = &container.rect();

    UILayout shadow = container.Child("Shadow");
    shadow.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 290.0f});
    m_shadowImg = &shadow.AsPanel({0.0f, 0.0f, 0.0f, 0.0f}, 56.0f);
    UILayout stroke = container.Child("OuterStroke");
    stroke.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {548.0f, 318.0f});
    auto& strokeImage = stroke.object().AddComponent<Engine::UI::Image>();
    strokeImage.sprite = Engine::UI::ProceduralSprites::RoundedFrame(70, 10);
    strokeImage.type = Engine::UI::Image::Type::Sliced;
    strokeImage.color = {HudStyle::GOLD.r, HudStyle::GOLD.g, HudStyle::GOLD.b, 0.0f};
    m_outerStrokeImg = &strokeImage;
    m_backImg = &container.Panel("Back", isPlayer ? HudStyle::PLAYER : HudStyle::OPPONENT, 56.0f);
    // Half alpha here, and none for the shadow and stroke, is the look without focus. Init and
    // SetFocus(false) go back to the same values, so a change to one has to be made in all three
    // places.
    m_backImg->color.a = 0.5f;

    const auto alignment = isPlayer ? Engine::UI::TextAnchor::MiddleLeft : Engine::UI::TextAnchor::MiddleRight;
    UILayout name = container.Child("Name");
    // The name and a two-digit total side by side, with a gap between them.
    name.Place({isPlayer ? 0.0f : 1.0f, 1.0f}, {34.0f * side, -24.0f}, {280.0f, 80.0f});
    m_nameTxt = &name.AsLabel(isPlayer ? "YOU" : "OPPONENT", TextStyle::Heading, HudStyle::WHITE, alignment);
    HudStyle::SetFontSize(*m_nameTxt, NAME_SIZE);
    m_nameTxt->minSize = NAME_MIN_SIZE;
    m_nameTxt->wrap = false;
    UILayout total = container.Child("Total");
    total.Place({isPlayer ? 1.0f : 0.0f, 1.0f}, {-20.0f * side, -10.0f}, {150.0f, 150.0f});
    m_scoreTxt = &total.AsLabel("0", TextStyle::Title, HudStyle::WHITE);
    HudStyle::SetFontSize(*m_scoreTxt, 136.0f);
    m_scoreTxt->shadow = true;
    m_scoreTxt->shadowColor = {0.0f, 0.0f, 0.0f, 0.3f};
    m_scoreTxt->shadowOffset = {0.0f, -6.0f};

    constexpr float CELL = 92.0f, GAP = 18.0f;
    for (int i = 0; i < cells; ++i) {
        // The player's cell centres start at 34 + 46 = 80 and step by 110: 80, 190, 300. The
        // opponent's are counted back from the right edge, so with 3 cells bag 0 sits at -300 and
        // bag 2 at -80.
        UILayout cell = container.Child("Bag" + std::to_string(i));
        // Bags read left to right on both blocks, each row from the block's outer edge.
        const float x = isPlayer ? 34.0f + CELL * 0.5f + static_cast<float>(i) * (CELL + GAP)
                                 : -34.0f - CELL * 0.5f - static_cast<float>(cells - 1 - i) * (CELL + GAP);
        cell.Place({isPlayer ? 0.0f : 1.0f, 0.0f}, {x, 30.0f}, {CELL, CELL});
        // The x above includes half a cell, which is right only with the pivot in the horizontal
        // middle.
        cell.rect().pivot = {0.5f, 0.0f};
        auto& score = cell.object().AddComponent<SmallScore>();
        BuildCell(cell, score);
        // Pushed in bag order, because GetBag uses the bag index directly as the position in this
        // list.
        m_bagScores.push_back(&score);
    }
}

// A white tile whose yellow inner stroke, clipped by the tile, closes in on the bag in play.
void PlayerInfo::BuildCell(Zibbet::UI::UILayout& layout, SmallScore& cell) {
    using Zibbet::UI::TextStyle;
    layout.AsPanel(HudStyle::WHITE, 24.0f);
    layout.object().AddComponent<Engine::UI::Mask>();
    auto stroke = layout.Child("InnerStroke");
    stroke.Fill();
    auto& strokeImage = stroke.object().AddComponent<Engine::UI::Image>();
    strokeImage.sprite = Engine::UI::ProceduralSprites::RoundedFrame(24, 9);
    strokeImage.type = Engine::UI::Image::Type::Sliced;
    strokeImage.color = SmallScore::STROKE_COLOR;
    strokeImage.raycastTarget = false;
    // At twice the tile's size the frame lies wholly outside the mask and can't be seen;
    // SmallScore::SetFocus brings it in by scaling it to 1.
    strokeImage.rectTransform().scale = glm::vec2(2.0f);
    cell.m_innerStrokeImg = &strokeImage;
    cell.m_scoreTxt = &layout.Label("Score", "-", TextStyle::Title, HudStyle::INK);
    HudStyle::SetFontSize(*cell.m_scoreTxt, 60.0f);
}

void PlayerInfo::Awake() { ShowBagCells(); }

// One cell per bag of the match; the bag count can change with the remote configuration.
void PlayerInfo::ShowBagCells() {
    // Cells past the count are switched off, not destroyed, so a later Init can bring them back
    // when the count has grown.
    const int bags = BagCount();
    for (int i = 0; i < static_cast<int>(m_bagScores.size()); ++i)
        if (SmallScore* cell = m_bagScores[static_cast<std::size_t>(i)].get())
            cell->gameObject().SetActive(i < bags);
}

// The configured count held to the cells that exist: with 4 cells a setting of 6 gives 4, and a
// negative one gives 0.
int PlayerInfo::BagCount() const {
    return std::clamp(ApplicationManager::config().game.throwCount(), 0, static_cast<int>(m_bagScores.size()));
}

// Changes nothing on screen by itself; the next refresh reads the new source. The function is
// called without a check, so it must not be empty, and what it refers to has to outlive its use
// here.
void PlayerInfo::UseTally(TallySource tally, int side) {
    m_tally = std::move(tally);
    m_side = side;
}

void PlayerInfo::FitName(Engine::UI::Text& label, const std::string& name) {
    const float width = label.rectTransform().rect().width();
    const float size = label.fontSize;
    label.fontSize = static_cast<float>(label.minSize);
    // Cutting works on decoded code points, so a multi-byte character is never split in the
    // middle.
    std::u32string letters = Engine::UI::Utf8::Decode(name);
    label.text = name;
    // Measured at the minimum size set above, with the ellipsis included after the first cut. A
    // width of 0 skips the cutting, and the loop stops at one letter even if that is still too
    // wide.
    while (width > 0.0f && letters.size() > 1 && label.preferredSize().x > width) {
        letters.pop_back();
        // Spaces left at the end go too: "ANNA B" is cut to "ANNA…" and not "ANNA …".
        while (!letters.empty() && letters.back() == U' ')
            letters.pop_back();
        label.text = Engine::UI::Utf8::Encode(letters) + "\u2026";
    }
    // The minimum size was only for measuring; the label gets its own size back.
    label.fontSize = size;
}

void PlayerInfo::Init(const std::string& name) {
    if (m_nameTxt)
        FitName(*m_nameTxt, name);
    ShowBagCells();
    ClearScores();
    // Stopped before the values are set, or a tween still running would overwrite the resting
    // state.
    KillTweens();
    if (m_containerRect)
        m_containerRect->anchoredPosition.x = m_containerXposes[0];
    if (m_backImg)
        m_backImg->color.a = 0.5f;
    if (m_shadowImg) {
        m_shadowImg->color.a = 0.0f;
        m_shadowImg->rectTransform().anchoredPosition.y = 0.0f;
    }
    if (m_outerStrokeImg) {
        m_outerStrokeImg->rectTransform().scale = glm::vec2(0.7f);
        m_outerStrokeImg->color.a = 0.0f;
    }
}

// Stops the six tweens that SetFocus starts. The total's punch is left out, so a change of focus
// doesn't interrupt it; RefreshTotal stops that one itself.
void PlayerInfo::KillTweens() {
    for (Engine::Tween* tween : {&m_containerTween, &m_backTween, &m_shadowTween, &m_shadowYTween, &m_strokeScaleTween,
                                 &m_strokeAlphaTween})
        tween->Kill();
}

void PlayerInfo::SetFocus(bool focus) {
    KillTweens();
    if (m_containerRect)
        m_containerTween = UITweens::AnchoredX(*m_containerRect, m_containerXposes[focus ? 1 : 0], FOCUS_SECONDS);
    if (m_backImg)
        m_backTween = UITweens::Alpha(*m_backImg, focus ? 1.0f : 0.5f, FOCUS_SECONDS).SetEase(Ease::Linear);
    if (m_shadowImg) {
        m_shadowTween = UITweens::Alpha(*m_shadowImg, focus ? 0.2f : 0.0f, FOCUS_SECONDS).SetEase(Ease::Linear);
        m_shadowYTween = UITweens::AnchoredY(m_shadowImg->rectTransform(), focus ? -30.0f : 0.0f, FOCUS_SECONDS);
    }
    if (m_outerStrokeImg) {
        m_strokeScaleTween = UITweens::Scale(m_outerStrokeImg->rectTransform(), focus ? 1.0f : 0.7f, FOCUS_SECONDS);
        m_strokeAlphaTween = UITweens::Alpha(*m_outerStrokeImg, focus ? 1.0f : 0.0f, FOCUS_SECONDS);
    }
}

// An index of 0 or more only adds focus: cells lit earlier stay lit until a negative index takes
// it from all the shown ones.
void PlayerInfo::SetCurrentBag(int index) {
    if (index >= 0) {
        if (SmallScore* cell = GetBag(index))
            cell->SetFocus(true);
        return;
    }
    for (int i = 0; i < BagCount(); ++i)
        if (SmallScore* cell = GetBag(i))
            cell->SetFocus(false);
}

// The score goes to the cell alone, while the total comes from the tally. The tally must already
// hold these points, or the total shown is the old one.
void PlayerInfo::SetScore(int bagIndex, int score) {
    SmallScore* cell = GetBag(bagIndex);
    if (!cell)
        return; // a bag this block has no cell for
    cell->SetScore(score);
    RefreshTotal(true);
}

void PlayerInfo::ClearScores() {
    for (int i = 0; i < BagCount(); ++i)
        if (SmallScore* cell = GetBag(i))
            cell->ResetInfo();
    RefreshTotal(false);
}

SmallScore* PlayerInfo::GetBag(int index) const {
    if (index < 0 || index >= static_cast<int>(m_bagScores.size()))
        return nullptr;
    return m_bagScores[static_cast<std::size_t>(index)].get();
}

int PlayerInfo::GetScore(int index) const { return m_tally().BagScore(m_side, index); }

// Counts hidden cells as well, while GetAllScores stops at BagCount.
int PlayerInfo::GetTotalScore() const {
    const Zibbet::ScoreTally& tally = m_tally();
    int total = 0;
    for (int i = 0; i < static_cast<int>(m_bagScores.size()); ++i)
        total += tally.BagScore(m_side, i);
    return total;
}

std::vector<int> PlayerInfo::GetAllScores() const {
    std::vector<int> scores;
    for (int i = 0; i < BagCount(); ++i)
        scores.push_back(GetScore(i));
    return scores;
}

void PlayerInfo::RefreshTotal(bool punch) {
    if (!m_scoreTxt)
        return;
    m_scoreTxt->text = std::to_string(GetTotalScore());
    // A punch cut off midway leaves the scale somewhere in between, so it is put back to 1 before
    // another begins.
    m_totalTween.Kill();
    m_scoreTxt->rectTransform().scale = glm::vec2(1.0f);
    if (punch)
        m_totalTween = UITweens::PunchScale(m_scoreTxt->rectTransform(), 0.4f, 0.3f, 0, 0.0f);
}

} // namespace Zibbet::Scene::MainScene::UI
