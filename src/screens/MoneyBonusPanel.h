#pragma once

#include "ui/AUIPanel.h"

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// The screen over a money bonus level; when the level ends the player is back at the menu.
class MoneyBonusPanel : public Zibbet::UI::AUIPanel {
public:
    void BuildLayout(Zibbet::UI::UILayout& layout);
    bool OnBackAction() override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMatchFinished();
};

} // namespace Zibbet::Scene::MainScene::UI
