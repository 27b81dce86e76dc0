#include "devkit/gallery/ShopGallery.h"

#include "match/FXManager.h"
#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "screens/menu/CheatMenuCanvas.h"
#include "screens/shop/ShopV2Panel.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Zibbet::Scene::MainScene::UI {

namespace {

void AddScreens(Zibbet::UI::UIBuilder& ui) {
    if (!GameManager::Instance())
        Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    if (!FXManager::Instance())
        FXManager::Build();
    // The preview stage needs the item models, which the gallery's world has not got yet.
    const auto& bags = GameManager::GetUnlockableContentArray(UnlockableContentType::BAG);
    if (!bags.empty() && !Engine::World::Current().HasTemplate(bags.front()->contentToLoad))
        MatchTemplates::RegisterAll(Engine::World::Current(), ApplicationManager::assets());
    ui.Panel<ShopV2Panel>();
    ui.TopCanvas<CheatMenuCanvas>();
}

// The tabs with the purse the gallery's currency bar shows.
constexpr std::uint64_t SAMPLE_COINS = 1250;

Zibbet::UI::UIGallery::Entry Entry(const char* title, void (ShopV2Panel::*selectTab)()) {
    return {title, nullptr, [selectTab](Zibbet::UI::AUIManager& ui) {
                ApplicationManager::datas().SetSoftCurrency(SAMPLE_COINS);
                if (ShopV2Panel* shop = ui.OpenPanel<ShopV2Panel>())
                    (shop->*selectTab)();
            }};
}

// A sample on the bags tab with `coins` in the purse, after `then` ran on the open shop.
template <class Then>
Zibbet::UI::UIGallery::Entry BagsWith(const char* title, std::uint64_t coins, Then then) {
    return {title, nullptr, [coins, then](Zibbet::UI::AUIManager& ui) {
                ApplicationManager::datas().SetSoftCurrency(coins);
                if (ShopV2Panel* shop = ui.OpenPanel<ShopV2Panel>()) {
                    shop->OnClickBagTab();
                    then(*shop);
                }
            }};
}

} // namespace

std::vector<Zibbet::UI::UIGallery::Entry> ShopGallery::Entries() {
    auto characters = Entry("SHOP, PLAYERS", &ShopV2Panel::OnClickCharacterTab);
    characters.addScreens = AddScreens;
    return {std::move(characters), Entry("SHOP, BAGS", &ShopV2Panel::OnClickBagTab),
            Entry("SHOP, BOARDS", &ShopV2Panel::OnClickBoardTab), Entry("SHOP, EFFECTS", &ShopV2Panel::OnClickFxTab),
            // The mission prizes of the bags: a page of locks.
            BagsWith("SHOP, LOCKED PAGE", SAMPLE_COINS, [](ShopV2Panel& shop) { shop.OnClickRightArrow(); }),
            // A draw paid: the new card flashes before it is equipped.
            BagsWith("SHOP, UNLOCKING", 5000, [](ShopV2Panel& shop) { shop.OnClickRandomUnlock(); }),
            // An empty purse: the advertisement's coins are offered instead of the draw.
            BagsWith("SHOP, FREE COINS", 0, [](ShopV2Panel&) {}),
            {"CHEAT MENU", nullptr, [](Zibbet::UI::AUIManager& ui) {
                 if (auto* cheats = ui.ShowTopCanvas<CheatMenuCanvas>(); cheats && cheats->m_showBtn)
                     cheats->m_showBtn->InvokeOnClick();
             }}};
}

} // namespace Zibbet::Scene::MainScene::UI
