/*
 * Lists the gallery entries for the four shop tabs and the cheat menu. The first entry alone
 * carries AddScreens, which registers both screens and creates the managers and models they need;
 * the later entries open screens that it added, so it has to stay in the list.
 */
#include "screens/ShopGallery.h"

#include "match/FXManager.h"
#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "screens/CheatMenuCanvas.h"
#include "screens/ShopV2Panel.h"
#include "ui/AUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Zibbet::Scene::MainScene::UI {

namespace {

void AddScreens(Zibbet::UI::UIBuilder& ui) {
    // Each manager is created only when absent, so a world that already has one keeps it.
    if (!GameManager::Instance())
        Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    if (!FXManager::Instance())
        FXManager::Build();
    // The preview stage needs the item models, which the gallery's world has not got yet.
    const auto& bags = GameManager::GetUnlockableContentArray(UnlockableContentType::BAG);
    // The first bag stands for the whole set: if its template is missing, all match templates are
    // registered.
    if (!bags.empty() && !Engine::World::Current().HasTemplate(bags.front()->contentToLoad))
        MatchTemplates::RegisterAll(Engine::World::Current(), ApplicationManager::assets());
    ui.Panel<ShopV2Panel>();
    ui.TopCanvas<CheatMenuCanvas>();
}

// The tab is a pointer to member, called only once the shop has opened; if OpenPanel gives null,
// no tab is selected.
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
            Entry("SHOP, BOARDS", &ShopV2Panel::OnClickBoardTab), Entry("SHOP, EFFECTS", &ShopV2Panel::OnClickFxTab),
            {"CHEAT MENU", nullptr, [](Zibbet::UI::AUIManager& ui) {
                 // Showing the canvas is not enough: the menu itself is opened by invoking the
                 // click of its show button.
                 if (auto* cheats = ui.ShowTopCanvas<CheatMenuCanvas>(); cheats && cheats->m_showBtn)
                     cheats->m_showBtn->InvokeOnClick();
             }}};
}

} // namespace Zibbet::Scene::MainScene::UI
