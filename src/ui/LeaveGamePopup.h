#pragma once

#include "ui/AConfirmPopup.h"

namespace Zibbet::Scene {
class MainSceneUIManager;
}

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// "Leave the game?": accepting quits the application; declining or closing only closes it.
class LeaveGamePopup : public Zibbet::UI::AConfirmPopup {
public:
    MainSceneUIManager* UIManager() const;
    void OnAcceptButtonPressed() override;
    void BuildLayout(Zibbet::UI::UILayout& layout);
};

} // namespace Zibbet::Scene::MainScene::UI
