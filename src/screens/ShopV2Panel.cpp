#include "screens/ShopV2Panel.h"

#include "screens/StandInScreen.h"
#include "ui/UIColumn.h"

#include "ui/PushButton.h"

#include "engine/ui/Image.h"
namespace Zibbet::Scene::MainScene::UI {

void ShopV2Panel::BuildLayout(Zibbet::UI::UILayout& layout) {
    StandInScreen::Build(layout, "SHOP", "Shop", "Draw bags, boards, characters and throw effects with your coins, and equip them here.", m_backButton);
}

} // namespace Zibbet::Scene::MainScene::UI
