#pragma once

#include "screens/ResultPopupStandIn.h"

namespace Zibbet::Scene::MainScene::UI {

// Shown when the player has won the match.
class WinPopup : public ResultPopupStandIn {
public:
    void BuildLayout(Zibbet::UI::UILayout& layout) { BuildResultLayout(layout, "YOU WIN!", "Win"); }
};

} // namespace Zibbet::Scene::MainScene::UI
