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

#include <cmath>

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::ProceduralSprites;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

void SettingsPopup::BuildLayout(UILayout& layout) {
    const auto& style = layout.style();
    UILayout card = layout.Dialog({1040.0f, 1790.0f});
    m_closeButton = &card.CloseButton("Settings_CloseBtn");
    auto column = card.Column();
    column.Label("Title", "SETTINGS", TextStyle::Title);

    column.Label("NameCaption", "YOUR NAME", TextStyle::Caption);
    UILayout nameRow = column.Next("NameRow", 170.0f);
    UILayout field = nameRow.Child("NameField");
    field.Fill({0.0f, 0.0f, 270.0f, 0.0f}); // clear of the pencil beside it
    field.AsPanel(style.cardInset, 40.0f);
    auto& input = field.object().AddComponent<Engine::UI::InputField>();
    input.targetGraphic = field.object().GetComponent<Engine::UI::Image>();
    m_nameText = &field.Label("Text", "", TextStyle::Heading, style.darkText);
    m_nameText->wrap = false; // fourteen letters shrink on the line
    m_nameText->rectTransform().SetOffsets({28.0f, 0.0f}, {-28.0f, 0.0f});
    input.textComponent = m_nameText;
    Engine::UI::Text& hint = field.Label("Placeholder", "TYPE YOUR NAME", TextStyle::Heading, style.mutedText);
    hint.rectTransform().SetOffsets({28.0f, 0.0f}, {-28.0f, 0.0f});
    input.placeholder = &hint;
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
    flagFrame.rect().pivot = {0.0f, 0.5f};
    flagFrame.AsPanel(style.cardInset, 24.0f).raycastTarget = false;
    UILayout flagImage = flagFrame.Child("Flag");
    flagImage.Fill(10.0f);
    m_miniFlagImg = &flagImage.object().AddComponent<Engine::UI::Image>();
    m_miniFlagImg->raycastTarget = false;
    UILayout choose = flagRow.Child("Settings_FlagBtn");
    choose.Fill({280.0f, 0.0f, 0.0f, 0.0f});
    m_flagChoiceBtn = &choose.AsButton("CHOOSE FLAG", ButtonStyle::Secondary);

    m_vibrationBtn = &column.Button("Settings_VibrationBtn", "VIBRATION : ON", ButtonStyle::Primary);
    m_vibrationText = m_vibrationBtn->m_texts.front();
    m_vibrationImg = m_vibrationBtn->m_icons.front();
    m_soundBtn = &column.Button("Settings_SoundBtn", "SOUND : ON", ButtonStyle::Primary);
    m_musicBtn = &column.Button("Settings_MusicBtn", "MUSIC : ON", ButtonStyle::Primary);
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
    m_soundBtn->onClick.Add(this, &SettingsPopup::OnClickSound);
    m_musicBtn->onClick.Add(this, &SettingsPopup::OnClickMusic);
    m_editGDPR->onClick.Add(this, &SettingsPopup::OnEditGDPR);
}

void SettingsPopup::OnEnable() {
    AClosablePopup::OnEnable();
    SetupVibrationText();
    SetupSoundTexts();
    SetupMiniFlag();
    SetName(ApplicationManager::datas().playerName());
}

void SettingsPopup::SetupVibrationText() {
    const bool on = ApplicationManager::datas().isVibrationActive();
    m_vibrationText->text = std::string(VIBRATION_LABEL) + (on ? "ON" : "OFF");
    m_vibrationBtn->SetIcon(on ? m_vibrationON : m_vibrationOFF);
    if (m_vibrationImg)
        PlaceSwitchKnob(*m_vibrationImg, on);
}

void SettingsPopup::PlaceSwitchKnob(Engine::UI::Image& knob, bool on) {
    Engine::UI::RectTransform& rect = knob.rectTransform();
    const float inset = std::abs(rect.anchoredPosition.x);
    const float side = on ? 1.0f : 0.0f;
    rect.anchorMin = rect.anchorMax = {side, 0.5f};
    rect.pivot = {side, 0.5f};
    rect.anchoredPosition.x = on ? -inset : inset;
}

void SettingsPopup::SetupSwitch(Zibbet::UI::PushButton& button, const char* label, bool on) {
    if (!button.m_texts.empty() && button.m_texts.front())
        button.m_texts.front()->text = std::string(label) + (on ? "ON" : "OFF");
    button.SetIcon(on ? m_vibrationON : m_vibrationOFF);
    if (!button.m_icons.empty() && button.m_icons.front())
        PlaceSwitchKnob(*button.m_icons.front(), on);
}

void SettingsPopup::SetupSoundTexts() {
    const GameDatas& datas = ApplicationManager::datas();
    SetupSwitch(*m_soundBtn, SOUND_LABEL, datas.isSoundActive());
    SetupSwitch(*m_musicBtn, MUSIC_LABEL, datas.musicVolume() > 0.0f);
}

void SettingsPopup::OnClickSound() {
    GameDatas& datas = ApplicationManager::datas();
    datas.SetIsSoundActive(!datas.isSoundActive());
    ApplicationManager::SaveGameDatas();
    SetupSoundTexts();
}

void SettingsPopup::OnClickMusic() {
    GameDatas& datas = ApplicationManager::datas();
    datas.SetMusicVolume(datas.musicVolume() > 0.0f ? 0.0f : 1.0f);
    ApplicationManager::SaveGameDatas();
    SetupSoundTexts();
}

void SettingsPopup::SetupMiniFlag() {
    const int selected = ApplicationManager::datas().selectedFederationIndex();
    if (selected == -1) {
        m_miniFlagImg->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        return;
    }
    m_miniFlagImg->sprite = FederationFlags::MiniSprite(selected, false);
    m_miniFlagImg->color = glm::vec4(1.0f);
}

void SettingsPopup::OnClickInput() {
    m_inputNameField->ActivateInputField();
    m_inputNameField->SetTextWithoutNotify("");
    m_nameText->color = m_nameColorOnEdit;
}

void SettingsPopup::EditName(const std::string& text) {
    const std::string upper = ToUpper(text);
    if (upper != text)
        m_inputNameField->SetTextWithoutNotify(upper);
}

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
    Engine::Haptics::SetEnabled(datas.isVibrationActive());
    ApplicationManager::SaveGameDatas();
    SetupVibrationText();
}

void SettingsPopup::RefreshMenuName() {
    if (UIManager())
        if (auto* menu = UIManager()->GetPanel<MainPanel>())
            menu->RefreshNameUI();
}

} // namespace Zibbet::Scene::MainScene::UI
