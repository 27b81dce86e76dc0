/*
 * Builds the settings bar at the top-left of the safe area and opens the settings popup from its
 * button. BuildLayout has to run before Awake and SetVisible, because it creates the button and
 * the PosLerp they use.
 */
#include "screens/menu/OptionsTopCanvas.h"

#include "screens/menu/SettingsPopup.h"

#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"
#include "util/PosLerp.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet {

void OptionsTopCanvas::BuildLayout(Zibbet::UI::UILayout& layout) {
    auto bar = layout.SafeArea().Child("Bar");
    bar.Place({0.0f, 1.0f}, {40.0f, -40.0f}, {140.0f, 140.0f});
    bar.rect().pivot = {0.0f, 1.0f};
    m_posLerp = &bar.object().AddComponent<PosLerp>();
    m_posLerp->m_shownPosition = {40.0f, -40.0f};
    // With the pivot on its left edge, the 140-wide bar spans x -260 to -120 here, fully past the
    // corner it is anchored to.
    m_posLerp->m_hiddenPosition = {-260.0f, -40.0f};
    auto button = bar.Child("Options_SettingsBtn");
    m_settingsBtn = &button.AsRoundButton("\u2699", Zibbet::UI::ButtonStyle::Neutral);
    m_visible = false;
    m_posLerp->Snap(false);
}

void OptionsTopCanvas::Awake() {
    m_settingsClick = m_settingsBtn->onClick.Add([this] {
        if (UIManager())
            UIManager()->OpenPopup<Scene::MainScene::UI::SettingsPopup>();
    });
}

void OptionsTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    m_posLerp->MoveTo(visible);
}

} // namespace Zibbet
