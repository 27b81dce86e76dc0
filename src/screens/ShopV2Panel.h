#pragma once

#include "ui/AUIPanel.h"

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The main menu's door to the shop; the back button returns to the menu.
class ShopV2Panel : public Zibbet::UI::AUIPanel {
public:
    void BuildLayout(Zibbet::UI::UILayout& layout);
};

} // namespace Zibbet::Scene::MainScene::UI
