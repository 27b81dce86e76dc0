#pragma once

#include "ui/AClosablePopup.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine::UI {
class Image;
class InputField;
class Text;
struct Sprite;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The player's settings: the name, the home flag and the vibration, sound and music switches.
class SettingsPopup : public Zibbet::UI::AClosablePopup {
public:
    static constexpr const char* VIBRATION_LABEL = "VIBRATION : ";
    static constexpr const char* SOUND_LABEL = "SOUND : ";
    static constexpr const char* MUSIC_LABEL = "MUSIC : ";

    Engine::Ref<Zibbet::UI::PushButton> m_inputNameBtn, m_flagChoiceBtn, m_vibrationBtn, m_editGDPR;
    Engine::Ref<Engine::UI::InputField> m_inputNameField;
    glm::vec4 m_nameColorOnEdit{1.0f, 0.85f, 0.3f, 1.0f};
    Engine::Ref<Engine::UI::Image> m_miniFlagImg, m_vibrationImg;
    Engine::Ref<Engine::UI::Text> m_vibrationText;
    std::shared_ptr<Engine::UI::Sprite> m_vibrationON, m_vibrationOFF;
    // The sound switch silences everything (the "Master" volume); the music switch the music alone.
    Engine::Ref<Zibbet::UI::PushButton> m_soundBtn, m_musicBtn;

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void SetName(const std::string& text);
    void EditName(const std::string& text);
    void OnClickInput();
    void OnClickFlag();
    void OnClickVibration();
    void OnEditGDPR() {}
    void SetupVibrationText();
    void OnClickSound();
    void OnClickMusic();
    void SetupSoundTexts();
    void SetupMiniFlag();
    // A switch's knob sits at the right end of its button while on, at the left while off (every
    // switch of the popup shows its state this way).
    static void PlaceSwitchKnob(Engine::UI::Image& knob, bool on);

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::UI::Text> m_nameText;
    void RefreshMenuName();
    void SetupSwitch(Zibbet::UI::PushButton& button, const char* label, bool on);
};

} // namespace Zibbet::Scene::MainScene::UI
