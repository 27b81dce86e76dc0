/*
 * Shows one button per entry of federationInfos and stores the player's pick as an index into that
 * list. The same index addresses m_btns, m_flagImages and the saved selection, so their order must
 * stay the same. A tap on a flag saves at once, while the confirm button refreshes the menu and
 * closes. Each opening reads the saved index again and rebuilds the highlight and the large
 * preview from it.
 */
#include "screens/menu/SelectFlagPopup.h"

#include "screens/FederationFlags.h"
#include "screens/menu/MainPanel.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {
constexpr glm::vec2 CELL{190.0f, 128.0f};
constexpr float GAP = 14.0f;
const glm::vec4 SELECTED_FRAME{1.0f, 0.78f, 0.16f, 1.0f};
const glm::vec4 FRAME{0.86f, 0.89f, 0.95f, 1.0f};
}

void SelectFlagPopup::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    const GameAssets& assets = ApplicationManager::assets();
    const int count = static_cast<int>(assets.federationInfos.size());
    // Rounds up so that a partly filled last row still gets its height: with 5 columns, 11 flags
    // would give (11 + 4) / 5 = 3 rows.
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const float gridHeight = static_cast<float>(rows) * (CELL.y + GAP);

    // The tallest popup: tight around its grid and moved down, so the currency bar stays off it.
    UILayout card = layout.Dialog({1120.0f, 705.0f + gridHeight}, {0.0f, -60.0f});
    m_closeButton = &card.CloseButton("SelectFlag_CloseBtn");
    UILayout title = card.Child("Title");
    title.Place({0.5f, 1.0f}, {0.0f, -40.0f}, {780.0f, 120.0f}); // clear of the close button on the corner
    title.rect().pivot = {0.5f, 1.0f};
    title.AsLabel("CHOOSE YOUR FLAG", TextStyle::Title, style.darkText);

    UILayout grid = card.Child("Grid");
    grid.Place({0.5f, 1.0f}, {0.0f, -170.0f}, {COLUMNS * (CELL.x + GAP), gridHeight});
    grid.rect().pivot = {0.5f, 1.0f};
    for (int i = 0; i < count; ++i) {
        UILayout cell = grid.Child("SelectFlag_Territory" + std::to_string(i));
        const int column = i % COLUMNS, row = i / COLUMNS;
        // Columns are 190 + 14 = 204 apart and start half a gap in, so 7 units stay free at both
        // ends of the grid's width. Rows go down in steps of 142, hence the negative y.
        cell.Place({0.0f, 1.0f}, {column * (CELL.x + GAP) + GAP * 0.5f, -row * (CELL.y + GAP)}, CELL);
        cell.rect().pivot = {0.0f, 1.0f};
        auto& frame = cell.AsPanel(FRAME, 16.0f);
        auto& button = cell.object().AddComponent<Zibbet::UI::PushButton>();
        button.targetGraphic = &frame;
        UILayout flag = cell.Child("Flag");
        flag.Fill(10.0f);
        auto& image = flag.object().AddComponent<Engine::UI::Image>();
        // Taps pass through the flag to the frame below it, which is the button's graphic.
        image.raycastTarget = false;
        m_flagImages.push_back(&image); // painted on first open: most starts never show the flags
        // Filled in the same pass as m_flagImages, so position i means the same flag in both.
        m_btns.push_back(&button);
    }

    // The chosen flag, large, with its name and the confirm button.
    UILayout chosen = card.Child("Chosen");
    chosen.Place({0.5f, 0.0f}, {0.0f, 285.0f}, {1000.0f, 220.0f});
    m_federationInfoCanvasGr = &chosen.object().AddComponent<Engine::UI::CanvasGroup>();
    UILayout frame = chosen.Child("Frame");
    frame.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {330.0f, 230.0f});
    frame.AsPanel(style.cardInset, 24.0f).raycastTarget = false;
    UILayout big = chosen.Child("Flag");
    big.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 200.0f});
    m_federationImg = &big.object().AddComponent<Engine::UI::Image>();
    m_federationImg->raycastTarget = false;
    UILayout confirm = card.Child("SelectFlag_ConfirmBtn");
    confirm.Place({0.5f, 0.0f}, {0.0f, 80.0f}, {700.0f, style.buttonHeight});
    m_confirmBtn = &confirm.AsButton("CONFIRM", ButtonStyle::Primary);
}

void SelectFlagPopup::Awake() {
    AClosablePopup::Awake();
    // The index is captured by value, so each handler keeps its own.
    for (std::size_t i = 0; i < m_btns.size(); ++i)
        m_territoryClicks.push_back(m_btns[i]->onClick.Add([this, i] { OnClickTerritory(static_cast<int>(i)); }));
    m_confirmBtn->onClick.Add(this, &SelectFlagPopup::OnClickConfirm);
}

void SelectFlagPopup::OnEnable() {
    AClosablePopup::OnEnable();
    PaintFlags();
    // m_selected still holds the choice from the last opening. Its frame is cleared before the
    // saved index replaces it, or two frames could end up highlighted.
    if (m_selected >= 0)
        Select(m_selected, false);
    m_selected = ApplicationManager::datas().selectedFederationIndex();
    // A saved index outside the grid, such as -1, counts as no choice: the preview is transparent
    // and the confirm button stays hidden until a flag is tapped.
    const bool chosen = m_selected >= 0 && m_selected < static_cast<int>(m_btns.size());
    m_federationInfoCanvasGr->alpha = chosen ? 1.0f : 0.0f;
    m_confirmBtn->gameObject().SetActive(chosen);
    if (chosen) {
        m_federationImg->sprite = FederationFlags::Sprite(m_selected, false);
        Select(m_selected, true);
    }
}

void SelectFlagPopup::PaintFlags() {
    const auto& federations = ApplicationManager::assets().federationInfos;
    // Images that already have a sprite are skipped, so later openings only fill what is still
    // empty. The loop stops at the shorter of the two lists.
    for (std::size_t i = 0; i < m_flagImages.size() && i < federations.size(); ++i)
        if (m_flagImages[i] && !m_flagImages[i]->sprite)
            m_flagImages[i]->sprite = FederationFlags::Sprite(federations[i]);
}

void SelectFlagPopup::OnDisable() {
    m_bounceTween.Kill();
    // The bounce can be cut off halfway, so the scale is put back by hand; otherwise the preview
    // would reopen at the wrong size.
    m_federationInfoCanvasGr->transform().SetLocalScale(glm::vec3(1.0f));
    AClosablePopup::OnDisable();
}

void SelectFlagPopup::Select(int index, bool selected) {
    // The saved index reaches this method too, and it may lie beyond the buttons that were built.
    if (index < 0 || index >= static_cast<int>(m_btns.size()))
        return;
    if (auto* frame = m_btns[static_cast<std::size_t>(index)]->gameObject().GetComponent<Engine::UI::Image>())
        frame->color = selected ? SELECTED_FRAME : FRAME;
}

void SelectFlagPopup::OnClickTerritory(int index) {
    // The old frame has to be cleared before m_selected is overwritten, since nothing else
    // remembers which one was highlighted. A second tap on the same flag clears it and highlights
    // it again.
    if (m_selected >= 0)
        Select(m_selected, false);
    m_selected = index;
    ApplicationManager::datas().SetSelectedFederationIndex(index);
    ApplicationManager::SaveGameDatas();
    Select(index, true);
    m_federationImg->sprite = FederationFlags::Sprite(index, false);
    m_federationInfoCanvasGr->alpha = 1.0f;
    m_confirmBtn->gameObject().SetActive(true);
    // The previous bounce is ended first, because after quick taps two tweens would both be
    // writing the same scale.
    m_bounceTween.Kill(true);
    m_bounceTween = Engine::Tween::PunchScale(m_federationInfoCanvasGr->transform(), glm::vec3(0.15f), 0.4f, 3, 0.3f)
                        .SetTarget(*this);
}

void SelectFlagPopup::OnClickConfirm() {
    // The choice was saved when the flag was tapped, so all that remains is to have the menu
    // redraw it, if there is a menu panel.
    if (auto* menu = UIManager()->GetPanel<MainPanel>())
        menu->RefreshNameUI();
    Close();
}

} // namespace Zibbet::Scene::MainScene::UI
