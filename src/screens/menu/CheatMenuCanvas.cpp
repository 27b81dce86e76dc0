/*
 * Lays out the cheat menu and connects its controls to a CheatMenu subclass that acts on this
 * scene. Awake creates that Menu and wires the buttons and sliders to it; each of those handlers
 * calls the menu first and then UpdateBtnStatus, which copies the menu's state back into the
 * labels. BuildLayout has to fill the references before Awake, which skips controls that are not
 * there. The Menu in turn reaches the HUD through the canvas.
 */
#include "screens/menu/CheatMenuCanvas.h"

#include "match/GameManager.h"
#include "match/Level.h"
#include "match/visuals/LevelScenery.h"
#include "screens/hud/GamePanel.h"
#include "screens/hud/PerfectBanner.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// Hidden by a scale of 0 rather than switched off: the HUD goes on deciding the match unseen.
void ShowByScale(Engine::Component* part, bool visible) {
    if (part)
        Engine::UI::RectTransform::Of(part->gameObject()).scale = glm::vec2(visible ? 1.0f : 0.0f);
}

} // namespace

// The menu's buttons acting on this scene: its HUD, its level and the game's content.
class CheatMenuCanvas::Menu final : public CheatMenu {
public:
    explicit Menu(const CheatMenuCanvas& canvas) : CheatMenu(LevelScenery::EnvironmentNames()), m_canvas(canvas) {}

protected:
    void ShowHud(bool visible) override { ShowByScale(m_canvas.Hud(), visible); }
    // The banner belongs to the HUD, so without a HUD null is passed on and nothing happens.
    // PerfectBanner::isShowing reads the active flag, which scaling leaves alone, so its answer is
    // the same while the banner is hidden this way.
    void ShowCornHoleScoreBanner(bool visible) override {
        GamePanel* hud = m_canvas.Hud();
        ShowByScale(hud ? hud->m_perfectBanner.get() : nullptr, visible);
    }
    void UnlockAllContent() override {
        if (GameManager* manager = GameManager::Instance())
            manager->UnlockAllContent();
    }
    // Swaps the current level's set for the named one, for footage in every environment.
    void LoadEnvironment(const std::string& environment) override {
        GameManager* manager = GameManager::Instance();
        Level* level = manager ? manager->CurrentLevel() : nullptr;
        // Without a manager or a current level the scene stays as it is and only a warning is
        // logged.
        if (!level) {
            Engine::Log::Warning("CheatMenu - no level to load the environment '" + environment + "' into");
            return;
        }
        // The set to replace is found by its tag, not through the level. If no object carries the
        // tag, nothing is removed and the new set is still built.
        if (Engine::GameObject* current = Engine::GameObject::FindWithTag(LevelScenery::ENVIRONMENT_TAG))
            Engine::Destroy(*current);
        // Works on a copy: the other settings carry over to the new set, and the level's own
        // m_skyBoxMaterial keeps the environment it had.
        LevelDefinition definition = level->m_skyBoxMaterial;
        definition.environment = environment;
        LevelScenery::Build(level->gameObject(), definition);
    }

private:
    const CheatMenuCanvas& m_canvas; // the canvas owns the menu
};

void CheatMenuCanvas::Awake() {
    // Comes first because the handlers below and the closing UpdateBtnStatus all go through
    // m_menu.
    m_menu = std::make_unique<Menu>(*this);
    Wire(m_hudBtn, &CheatMenu::OnClickHud);
    Wire(m_turnBannerBtn, &CheatMenu::OnClickTurnBanner);
    Wire(m_cornHoleScoreBannerBtn, &CheatMenu::OnClickCornHoleScoreBanner);
    Wire(m_characterNextToBoardBtn, &CheatMenu::OnClickCharacterNextToBoard);
    Wire(m_unlockTournamentBtn, &CheatMenu::OnClickUnlockTournament);
    Wire(m_unlockAllSkinBtn, &CheatMenu::OnClickUnlockAll);
    Wire(m_smallMoneyBtn, &CheatMenu::OnClickSmallMoney);
    Wire(m_BigMoneyBtn, &CheatMenu::OnClickBigMoney);
    Wire(m_resetMoneyBtn, &CheatMenu::OnClickResetMoney);
    Wire(m_environmentLeftArrowBtn, &CheatMenu::OnClickEnvironmentLeft);
    Wire(m_environmentRightArrowBtn, &CheatMenu::OnClickEnvironmentRight);
    Wire(m_loadEnvironmentbtn, &CheatMenu::OnClickLoadEnvironment);
    // Both handlers take a copy of this lambda; a reference to it would dangle once Awake returns.
    auto show = [this](bool visible) {
        if (m_menuGO)
            m_menuGO->SetActive(visible);
    };
    if (m_showBtn)
        m_subscriptions.push_back(m_showBtn->onClick.Add([show] { show(true); }));
    if (m_quitBtn)
        m_subscriptions.push_back(m_quitBtn->onClick.Add([show] { show(false); }));
    // The axis is captured by value, so each handler keeps its own 0, 1 or 2 after the loop has
    // moved on.
    for (int axis = 0; axis < 3; ++axis)
        if (m_camSliders[axis])
            m_subscriptions.push_back(m_camSliders[axis]->OnValueChanged.Add([this, axis](float value) {
                m_menu->SetCamOffset(axis, value);
                UpdateBtnStatus();
            }));
    // Fills the labels that BuildLayout left empty, before the first click.
    UpdateBtnStatus();
}

// Looked up at each use and not stored, so the answer follows whatever panel the manager has at
// that moment.
GamePanel* CheatMenuCanvas::Hud() const {
    return UIManager() ? UIManager()->GetPanel<GamePanel>() : nullptr;
}

// Switches the canvas's own object, whereas the show and quit buttons switch only m_menuGO.
void CheatMenuCanvas::SetVisible(bool visible) {
    AUITopCanvas::SetVisible(visible);
    gameObject().SetActive(visible);
}

void CheatMenuCanvas::OnDestroy() {
    // The handlers use m_menu without a check, so the subscriptions go before the menu does.
    m_subscriptions.clear();
    m_menu.reset();
}

// Takes a pointer to a CheatMenu method, so one handler serves all the action buttons. The labels
// are refreshed after every click, whichever action ran, so no action has to do it itself.
void CheatMenuCanvas::Wire(const Engine::Ref<Zibbet::UI::PushButton>& button, void (CheatMenu::*action)()) {
    if (button)
        m_subscriptions.push_back(button->onClick.Add([this, action] {
            ((*m_menu).*action)();
            UpdateBtnStatus();
        }));
}

void CheatMenuCanvas::UpdateBtnStatus() {
    // There is no menu before Awake or after OnDestroy, and so no state to show.
    if (!m_menu)
        return;
    const std::pair<Engine::Ref<Zibbet::UI::PushButton>, std::string> labels[] = {
        {m_hudBtn, m_menu->HudLabel()},
        {m_turnBannerBtn, m_menu->TurnBannerLabel()},
        {m_cornHoleScoreBannerBtn, m_menu->CornHoleScoreBannerLabel()},
        {m_characterNextToBoardBtn, m_menu->CharacterNextToBoardLabel()}};
    for (const auto& [button, label] : labels)
        if (button)
            button->SetText(label);
    for (int axis = 0; axis < 3; ++axis)
        if (m_camSliderTexts[axis])
            m_camSliderTexts[axis]->text = m_menu->CamSliderLabel(axis);
    if (m_environmentToLoad) {
        const std::string name = m_menu->environmentToLoad();
        // An empty name would leave a blank between the arrows, so a placeholder stands there.
        m_environmentToLoad->text = name.empty() ? "NO ENVIRONMENT" : name;
    }
}

void CheatMenuCanvas::BuildLayout(UILayout& layout) {
    auto safe = layout.SafeArea();
    m_showBtn = &safe.Child("Cheat_ShowBtn").Place({0.0f, 0.0f}, {30.0f, 30.0f}, {200.0f, 110.0f})
                     .AsButton("DEV", ButtonStyle::Neutral);

    UILayout menu = safe.Card("Cheat_Menu", {1100.0f, 2200.0f});
    m_menuGO = menu.object().parentObject(); // the card with its shadow
    auto column = menu.Column(40.0f, 14.0f);
    column.Label("Title", "CHEATS", TextStyle::Title);
    // This button and the next three get no text here, because UpdateBtnStatus writes it from the
    // menu's state.
    m_hudBtn = &column.Button("Cheat_HudBtn", "", ButtonStyle::Secondary);
    m_turnBannerBtn = &column.Button("Cheat_TurnBannerBtn", "", ButtonStyle::Secondary);
    m_cornHoleScoreBannerBtn = &column.Button("Cheat_ScoreBannerBtn", "", ButtonStyle::Secondary);
    m_characterNextToBoardBtn = &column.Button("Cheat_CharacterBtn", "", ButtonStyle::Secondary);
    m_unlockTournamentBtn = &column.Button("Cheat_UnlockTournamentBtn", "UNLOCK TOURNAMENT", ButtonStyle::Primary);
    m_unlockAllSkinBtn = &column.Button("Cheat_UnlockAllBtn", "UNLOCK ALL ITEMS", ButtonStyle::Primary);
    UILayout money = column.Next("Money", 130.0f);
    m_smallMoneyBtn = &money.Cell("Cheat_SmallMoneyBtn", 0, 3, 20.0f).AsButton("+500", ButtonStyle::Gold);
    m_BigMoneyBtn = &money.Cell("Cheat_BigMoneyBtn", 1, 3, 20.0f).AsButton("+100000", ButtonStyle::Gold);
    m_resetMoneyBtn = &money.Cell("Cheat_ResetMoneyBtn", 2, 3, 20.0f).AsButton("RESET", ButtonStyle::Danger);
    UILayout environment = column.Next("Environment", 130.0f);
    m_environmentLeftArrowBtn = &environment.Cell("Cheat_EnvLeftBtn", 0, 4, 20.0f).AsButton("<", ButtonStyle::Neutral);
    m_environmentToLoad = &environment.Cell("EnvironmentName", 1, 4, 20.0f).AsLabel("", TextStyle::Body, glm::vec4(0.2f, 0.2f, 0.3f, 1.0f));
    m_environmentRightArrowBtn = &environment.Cell("Cheat_EnvRightBtn", 2, 4, 20.0f).AsButton(">", ButtonStyle::Neutral);
    m_loadEnvironmentbtn = &environment.Cell("Cheat_EnvLoadBtn", 3, 4, 20.0f).AsButton("LOAD", ButtonStyle::Primary);
    // One axis index ties together the text, the slider and the offset that Awake's handler passes
    // to SetCamOffset.
    for (int axis = 0; axis < 3; ++axis) {
        m_camSliderTexts[axis] = &column.Label("CamSliderText" + std::to_string(axis), "", TextStyle::Body);
        UILayout track = column.Next("CamSlider" + std::to_string(axis), 60.0f);
        track.AsPanel(glm::vec4(0.80f, 0.83f, 0.90f, 1.0f), 30.0f);
        UILayout fill = track.Child("Fill");
        // The fill and the handle let presses through to the track, which carries the Slider.
        fill.AsPanel(glm::vec4(0.25f, 0.55f, 0.95f, 1.0f), 30.0f).raycastTarget = false;
        UILayout handle = track.Child("Handle");
        handle.rect().sizeDelta = {70.0f, 0.0f};
        handle.AsPanel(glm::vec4(1.0f), 35.0f).raycastTarget = false;
        auto& slider = track.object().AddComponent<Engine::UI::Slider>();
        // The range is symmetric, so the starting value of 0 puts the handle in the middle.
        slider.minValue = -CAM_OFFSET_RANGE;
        slider.maxValue = CAM_OFFSET_RANGE;
        slider.fillRect = &fill.rect();
        slider.handleRect = &handle.rect();
        slider.SetValueWithoutNotify(0.0f);
        m_camSliders[axis] = &slider;
    }
    m_quitBtn = &menu.CloseButton("Cheat_QuitBtn");
    // The menu starts closed. m_showBtn is a child of the safe area and not of the card, so it
    // stays on screen to open it.
    m_menuGO->SetActive(false);
}

} // namespace Zibbet::Scene::MainScene::UI
