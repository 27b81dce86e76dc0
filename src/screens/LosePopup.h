#pragma once

#include "screens/ResultPopupStandIn.h"

namespace Zibbet::Scene::MainScene::UI {

// Shown when the player has lost the match.
class LosePopup : public ResultPopupStandIn {
public:
    void BuildLayout(Zibbet::UI::UILayout& layout) { BuildResultLayout(layout, "YOU LOSE", "Lose"); }
};

} // namespace Zibbet::Scene::MainScene::UI
