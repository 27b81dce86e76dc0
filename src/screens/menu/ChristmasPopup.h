#pragma once

#include "ui/AClosablePopup.h"

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The winter-holiday greeting over the main menu.
class ChristmasPopup : public Zibbet::UI::AClosablePopup {
public:
    void BuildLayout(Zibbet::UI::UILayout& layout);
};

} // namespace Zibbet::Scene::MainScene::UI
