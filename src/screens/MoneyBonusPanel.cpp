/*
 * Shows a title banner over a bonus level and goes to the menu as soon as the level reports its
 * end, with no result pause. The listener is added on enable and removed on disable, so a disabled
 * panel does not react to other levels finishing.
 */
#include "screens/MoneyBonusPanel.h"

#include "screens/MainPanel.h"

#include "match/Level.h"
#include "ui/AUIManager.h"
#include "ui/UILayout.h"

#include "ui/PushButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet::Scene::MainScene::UI {

void MoneyBonusPanel::BuildLayout(Zibbet::UI::UILayout& layout) {
    auto banner = layout.SafeArea().Child("Banner");
    banner.Place({0.5f, 1.0f}, {0.0f, -60.0f}, {900.0f, 200.0f});
    banner.AsPanel(layout.style().bar, 60.0f).raycastTarget = false;
    banner.Label("Title", "MONEY BONUS", Zibbet::UI::TextStyle::Title, layout.style().coin);
}

void MoneyBonusPanel::OnEnable() { Level::OnMatchFinished.Add(this, &MoneyBonusPanel::OnMatchFinished); }

void MoneyBonusPanel::OnDisable() { Level::OnMatchFinished.Remove(this, &MoneyBonusPanel::OnMatchFinished); }

void MoneyBonusPanel::OnMatchFinished() {
    if (UIManager())
        MainPanel::ReturnToMenu(*UIManager());
}

} // namespace Zibbet::Scene::MainScene::UI
