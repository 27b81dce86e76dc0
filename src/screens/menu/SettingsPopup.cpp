/*
 * Builds the settings card, wires its controls and keeps them in step with the stored game data.
 * BuildLayout has to run first, because Awake subscribes to the widgets it creates without
 * checking them. Each time the popup is enabled, the vibration label, the small flag and the name
 * are read again from the game data. Edits go the other way: a handler changes the data, saves it
 * and then refreshes what is shown.
 */
#include "screens/menu/SettingsPopup.h"

#include "screens/FederationFlags.h"
#include "screens/menu/MainPanel.h"
#include "screens/missions/PlayerSumupDisplay.h"
#include "screens/menu/SelectFlagPopup.h"

#include "core/ApplicationManager.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::ProceduralSprites;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

void SettingsPopup::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    UILayout card = layout.Dialog({1040.0f, 1400.0f});
    m_closeButton = &card.CloseButton("Settings_CloseBtn");
    auto column = card.Column();
    column.Label("Title", "SETTINGS", TextStyle::Title);

    column.Label("NameCaption", "YOUR NAME", TextStyle::Caption);
    UILayout nameRow = column.Next("NameRow", 170.0f);
    UILayout field = nameRow.Child("NameField");
    field.Fill({0.0f, 0.0f, 200.0f, 0.0f});
    field.AsPanel(style.cardInset, 40.0f);
    auto& input = field.object().AddComponent<Engine::UI::InputField>();
    // The lookup relies on the panel's Image being on the object, so AsPanel has to come before
    // it.
    input.targetGraphic = field.object().GetComponent<Engine::UI::Image>();
    m_nameText = &field.Label("Text", "", TextStyle::Heading, style.darkText);
    input.textComponent = m_nameText;
    input.characterLimit = 14;
    input.caretColor = style.darkText;
    m_inputNameField = &input;
    UILayout edit = nameRow.Child("Settings_EditNameBtn");
    edit.Place({1.0f, 0.5f}, {-80.0f, 0.0f}, {160.0f, 160.0f});
    m_inputNameBtn = &edit.AsRoundButton("\u270E", ButtonStyle::Secondary);

    column.Label("FlagCaption", "YOUR FEDERATION", TextStyle::Caption);
    UILayout flagRow = column.Next("FlagRow", 180.0f);
    UILayout flagFrame = flagRow.Child("MiniFlag");
    flagFrame.Place({0.0f, 0.5f}, {0.0f, 0.0f}, {240.0f, 160.0f});
    // With the pivot on the left edge, x = 0 puts the frame flush with the row's left end.
    flagFrame.rect().pivot = {0.0f, 0.5f};
    flagFrame.AsPanel(style.cardInset, 24.0f).raycastTarget = false;
    UILayout flagImage = flagFrame.Child("Flag");
    flagImage.Fill(10.0f);
    m_miniFlagImg = &flagImage.object().AddComponent<Engine::UI::Image>();
    m_miniFlagImg->raycastTarget = false;
    UILayout choose = flagRow.Child("Settings_FlagBtn");
    // The frame spans 0 to 240, so the inset of 280 leaves a gap of 40 beside it.
    choose.Fill({280.0f, 0.0f, 0.0f, 0.0f});
    m_flagChoiceBtn = &choose.AsButton("CHOOSE FLAG", ButtonStyle::Secondary);

    m_vibrationBtn = &column.Button("Settings_VibrationBtn", "VIBRATION : ON", ButtonStyle::Primary);
    // The button must come with at least one text and one icon: front() on an empty list is
    // undefined.
    m_vibrationText = m_vibrationBtn->m_texts.front();
    m_vibrationImg = m_vibrationBtn->m_icons.front();
    m_vibrationON = ProceduralSprites::Circle(96);
    m_vibrationOFF = ProceduralSprites::RoundedFrame(48, 12);
    m_editGDPR = &column.Button("Settings_PrivacyBtn", "PRIVACY", ButtonStyle::Neutral);
}

void SettingsPopup::Awake() {
    AClosablePopup::Awake();
    m_inputNameField->OnEndEdit.Add(this, &SettingsPopup::SetName);
    m_inputNameField->OnValueChanged.Add(this, &SettingsPopup::EditName);
    RefreshMenuName();
    m_inputNameBtn->onClick.Add(this, &SettingsPopup::OnClickInput);
    m_flagChoiceBtn->onClick.Add(this, &SettingsPopup::OnClickFlag);
    m_vibrationBtn->onClick.Add(this, &SettingsPopup::OnClickVibration);
    m_editGDPR->onClick.Add(this, &SettingsPopup::OnEditGDPR);
}

void SettingsPopup::OnEnable() {
    // The base class goes first, then every shown value is read again, as the data may have
    // changed since the popup was last open.
    AClosablePopup::OnEnable();
    SetupVibrationText();
    SetupMiniFlag();
    SetName(ApplicationManager::datas().playerName());
}

void SettingsPopup::SetupVibrationText() {
    const bool on = ApplicationManager::datas().isVibrationActive();
    m_vibrationText->text = std::string(VIBRATION_LABEL) + (on ? "ON" : "OFF");
    m_vibrationBtn->SetIcon(on ? m_vibrationON : m_vibrationOFF);
}

void SettingsPopup::SetupMiniFlag() {
    const int selected = ApplicationManager::datas().selectedFederationIndex();
    // An index of -1 means that no federation is chosen. Zero alpha hides the picture while its
    // frame stays visible.
    if (selected == -1) {
        m_miniFlagImg->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        return;
    }
    m_miniFlagImg->sprite = FederationFlags::MiniSprite(selected, false);
    m_miniFlagImg->color = glm::vec4(1.0f);
}

// Empties the field for a new name. The clearing sends no change event, and leaving the field
// empty is harmless, because SetName then puts the stored name back.
void SettingsPopup::OnClickInput() {
    m_inputNameField->ActivateInputField();
    m_inputNameField->SetTextWithoutNotify("");
    m_nameText->color = m_nameColorOnEdit;
}

// Turns the text to capitals while it is typed: "Bo" becomes "BO". The field is rewritten only
// when something changed, and without a notification, so the rewrite does not call this handler
// again.
void SettingsPopup::EditName(const std::string& text) {
    const std::string upper = ToUpper(text);
    if (upper != text)
        m_inputNameField->SetTextWithoutNotify(upper);
}

// Serves both as the end-of-edit handler and as the refresh in OnEnable. Empty text, or a name
// equal to the stored one once in capitals, is not saved; in every case the field, its colour and
// the menu are set back from the stored name.
void SettingsPopup::SetName(const std::string& text) {
    GameDatas& datas = ApplicationManager::datas();
    if (!text.empty() && ToUpper(text) != datas.playerName()) {
        datas.SetPlayerName(ToUpper(text));
        ApplicationManager::SaveGameDatas();
    }
    RefreshMenuName();
    m_inputNameField->SetTextWithoutNotify(datas.playerName());
    m_nameText->color = Zibbet::UI::UIStyle::Default().darkText;
}

void SettingsPopup::OnClickFlag() { UIManager()->OpenPopup<SelectFlagPopup>(); }

void SettingsPopup::OnClickVibration() {
    GameDatas& datas = ApplicationManager::datas();
    datas.SetIsVibrationActive(!datas.isVibrationActive());
    // The switch is read back from the data after the flip, so the haptics, the save and the label
    // all follow the same value.
    Engine::Haptics::SetEnabled(datas.isVibrationActive());
    ApplicationManager::SaveGameDatas();
    SetupVibrationText();
}

// Does nothing when there is no UI manager or no main panel to refresh.
void SettingsPopup::RefreshMenuName() {
    if (UIManager())
        if (auto* menu = UIManager()->GetPanel<MainPanel>())
            menu->RefreshNameUI();
}

} // namespace Zibbet::Scene::MainScene::UI
