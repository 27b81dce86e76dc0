#include "screens/ShopGallery.h"

#include "match/FXManager.h"
#include "match/GameManager.h"
#include "screens/ShopV2Panel.h"
#include "ui/AUIManager.h"
#include "ui/UIBuilder.h"

#include "engine/core/GameObject.h"

namespace Zibbet::Scene::MainScene::UI {

namespace {

void AddScreens(Zibbet::UI::UIBuilder& ui) {
    if (!GameManager::Instance())
        Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    if (!FXManager::Instance())
        FXManager::Build();
    ui.Panel<ShopV2Panel>();
}

Zibbet::UI::UIGallery::Entry Entry(const char* title, void (ShopV2Panel::*selectTab)()) {
    return {title, nullptr, [selectTab](Zibbet::UI::AUIManager& ui) {
                if (ShopV2Panel* shop = ui.OpenPanel<ShopV2Panel>())
                    (shop->*selectTab)();
            }};
}

} // namespace

std::vector<Zibbet::UI::UIGallery::Entry> ShopGallery::Entries() {
    auto characters = Entry("SHOP, PLAYERS", &ShopV2Panel::OnClickCharacterTab);
    characters.addScreens = AddScreens;
    return {std::move(characters), Entry("SHOP, BAGS", &ShopV2Panel::OnClickBagTab),
            Entry("SHOP, BOARDS", &ShopV2Panel::OnClickBoardTab), Entry("SHOP, EFFECTS", &ShopV2Panel::OnClickFxTab)};
}

} // namespace Zibbet::Scene::MainScene::UI
