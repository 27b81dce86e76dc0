#pragma once

#include "ui/AClosablePopup.h"

#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Engine::UI {
class CanvasGroup;
class Image;
}
namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The player's home federation: one flag button per federation of the national map; a tap saves
// the choice at once, the confirm button hands back to the menu.
class SelectFlagPopup : public Zibbet::UI::AClosablePopup {
public:
    static constexpr int COLUMNS = 5;

    Engine::Ref<Zibbet::UI::PushButton> m_confirmBtn;
    std::vector<Engine::Ref<Zibbet::UI::PushButton>> m_btns; // in federation order
    Engine::Ref<Engine::UI::CanvasGroup> m_federationInfoCanvasGr;
    Engine::Ref<Engine::UI::Image> m_federationImg;

    void BuildLayout(Zibbet::UI::UILayout& layout);
    void OnClickTerritory(int index);
    void OnClickConfirm();
    int selected() const { return m_selected; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Select(int index, bool selected);
    void PaintFlags();

    std::vector<Engine::Ref<Engine::UI::Image>> m_flagImages; // in federation order
    std::vector<Engine::Subscription> m_territoryClicks;
    Engine::Tween m_bounceTween;
    int m_selected = -1;
};

} // namespace Zibbet::Scene::MainScene::UI
