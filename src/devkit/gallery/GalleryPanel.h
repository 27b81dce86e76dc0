#pragma once

#include "ui/AUIPanel.h"

namespace Engine::UI {
class Text;
}

namespace Zibbet::UI {

class UILayout;

// The gallery's main menu: every push-button style, and buttons that open each kind of screen.
class GalleryPanel : public AUIPanel {
public:
    static constexpr float LOADING_SECONDS = 2.0f;

    Engine::Ref<PushButton> m_popupButton, m_confirmButton, m_loadingButton, m_detailsButton, m_holdButton, m_samplesButton;
    Engine::Ref<Engine::UI::Text> m_holdCount;

    void Init() {}
    void BuildLayout(UILayout& layout);
    // An information popup with a sample message.
    void ShowSamplePopup();
    void Awake() override;

private:
    void OnConfirmClicked();
    void OnLoadingClicked();
    void OnDetailsClicked();
    void OnSamplesClicked();
    void OnHoldClicked();
    Engine::Routine Loading();

    int m_held = 0;
};

} // namespace Zibbet::UI
