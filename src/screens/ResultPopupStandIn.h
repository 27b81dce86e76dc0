#pragma once

#include "ui/AClosablePopup.h"

#include <string>

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// What a finished match shows until its full win and lose screens exist: the result, and a
// continue button that takes the player back to the main menu.
class ResultPopupStandIn : public Zibbet::UI::AClosablePopup {
public:
    void OnClose() override;

protected:
    void BuildResultLayout(Zibbet::UI::UILayout& layout, const std::string& title, const std::string& prefix);
};

} // namespace Zibbet::Scene::MainScene::UI
