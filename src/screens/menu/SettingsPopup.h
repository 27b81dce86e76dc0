/*
 * Declares the popup that edits the stored name, flag choice and vibration switch; its references
 * are filled by BuildLayout and used from Awake on.
 */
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

// The player's settings: the name, the home flag and the vibration switch.
class SettingsPopup : public Zibbet::UI::AClosablePopup {
public:
    // Ends in a space, since SetupVibrationText appends "ON" or "OFF" directly.
    static constexpr const char* VIBRATION_LABEL = "VIBRATION : ";

    Engine::Ref<Zibbet::UI::PushButton> m_inputNameBtn, m_flagChoiceBtn, m_vibrationBtn, m_editGDPR;
    Engine::Ref<Engine::UI::InputField> m_inputNameField;
    // Text colour during an edit; SetName returns it to the style's dark text.
    glm::vec4 m_nameColorOnEdit{1.0f, 0.85f, 0.3f, 1.0f};
    Engine::Ref<Engine::UI::Image> m_miniFlagImg, m_vibrationImg;
    Engine::Ref<Engine::UI::Text> m_vibrationText;
    // Created once in BuildLayout and kept here, so a toggle only swaps the icon.
    std::shared_ptr<Engine::UI::Sprite> m_vibrationON, m_vibrationOFF;

    void BuildLayout(Zibbet::UI::UILayout& layout);

    void SetName(const std::string& text);
    void EditName(const std::string& text);
    void OnClickInput();
    void OnClickFlag();
    void OnClickVibration();
    void OnEditGDPR() {}
    void SetupVibrationText();
    void SetupMiniFlag();

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::UI::Text> m_nameText;
    void RefreshMenuName();
};

} // namespace Zibbet::Scene::MainScene::UI
