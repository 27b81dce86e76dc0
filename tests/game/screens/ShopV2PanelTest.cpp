// The shop on the shipped catalogue: cards, pages, the random draw through its button, free coins
// for an advertisement, and equipping.
#include "EndMatchFixture.h"

#include "screens/shop/PagePointManager.h"
#include "screens/shop/ShopPreviewStage.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/shop/SkinBtn.h"

#include "match/ThrowEffect.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

using namespace Zibbet;
using Zibbet::Scene::MainScene::UI::ShopV2Panel;

namespace {

using Type = UnlockableContentType;

// Works on the fixture's UI with the shop added to it. Tap, RunFor and the manager come from the
// fixture; the helpers here open the shop, find a card by the way it is claimed and tell whether a
// part is shown.
class ShopV2PanelTest : public EndMatchFixture {
protected:
    // Adds the shop to the screens the fixture builds; without it OpenPanel would have no shop to
    // open.
    void AddScreens(Zibbet::UI::UIBuilder& builder) override { builder.Panel<ShopV2Panel>(); }

    ShopV2Panel& OpenShop() {
        ShopV2Panel* shop = ui->OpenPanel<ShopV2Panel>();
        EXPECT_NE(shop, nullptr);
        RunFor(0.8); // slid in
        return *shop;
    }

    // Looks only among the cards now in the grid, so the right tab has to be open first. Returns
    // the first match, or null when the page has none; empty places in the grid are passed over.
    SkinBtn* Card(const ShopV2Panel& shop, ClaimType claim) const {
        for (const auto& button : shop.skinBtns())
            if (button && button->content()->claimType == claim)
                return button.get();
        return nullptr;
    }

    // Both forms of Shown count an empty reference as not shown. They read the object's own active
    // flag, so a part under a hidden parent still counts as shown.
    static bool Shown(const Engine::Ref<Engine::GameObject>& part) { return part && part->activeSelf(); }
    template <class T> static bool Shown(const Engine::Ref<T>& button) { return button && button->gameObject().activeSelf(); }
};

TEST_F(ShopV2PanelTest, OpensOnCharactersAndTheArrowsWalkAndWrapThePages) {
    ShopV2Panel& shop = OpenShop();
    EXPECT_EQ(shop.currentTabIndex(), 2);
    // The button of the open tab cannot be clicked again.
    EXPECT_FALSE(shop.m_skinTabBtn->isInteractable());
    Tap(*shop.m_bagTabBtn);
    ASSERT_EQ(shop.currentTabIndex(), 0);
    const int pages = shop.pageCount(0);
    ASSERT_GT(pages, 1);
    EXPECT_EQ(shop.m_pagePointManager->shownDots(), pages);
    // One tap more than it takes to reach the last page, so the wrap is covered. With 3 pages the
    // expected indexes are 1, 2 and 0, and the dots have to follow.
    for (int i = 1; i <= pages; ++i) {
        Tap(*shop.m_rightArrowBtn);
        EXPECT_EQ(shop.currentPageIndex(), i % pages);
        EXPECT_EQ(shop.m_pagePointManager->currentDot(), i % pages);
    }
    // The loop ended on page 0, so one step left has to land on the last page.
    Tap(*shop.m_leftArrowBtn);
    EXPECT_EQ(shop.currentPageIndex(), pages - 1);
    // The grid cards are named after the kind, their place in the grid and their group.
    ASSERT_FALSE(shop.skinBtns().empty());
    // rfind with position 0 matches only at the start of the name, so this tests the prefix and
    // leaves the rest open.
    EXPECT_EQ(shop.skinBtns().back()->gameObject().name().rfind("Shop_BagSkin", 0), 0u);
    // The bags were left on their last page, which shows that the page index is not carried over
    // to the next tab.
    Tap(*shop.m_boardTabBtn);
    EXPECT_EQ(shop.currentPageIndex(), 0) << "a tab opens on its first page";
}

TEST_F(ShopV2PanelTest, ADrawThroughTheButtonSpendsTheFirstPriceThenEquipsTheItemWithAnAnimation) {
    Datas().SetSoftCurrency(1000);
    ShopV2Panel& shop = OpenShop();
    // Boards: the start-up's VIP grant gives a second bag, so only boards still have the first price.
    Tap(*shop.m_boardTabBtn);
    ASSERT_TRUE(Shown(shop.m_randomBuyBtn));
    EXPECT_EQ(shop.currentPrice(), Game().firstBuyPrice);
    EXPECT_EQ(shop.m_randomBuyBtn->gameObject().name(), "Shop_UnlockRndBtn - BOARD");
    // Read before the tap, to be compared with the count after the draw.
    const int remaining = manager->RandomUnlockableContentRemainingCount(Type::BOARD);

    Tap(*shop.m_randomBuyBtn);
    // Payment and ownership are settled by the tap itself, before the animation has run; only the
    // equipping waits for its end.
    EXPECT_EQ(Datas().softCurrency(), 1000u - Game().firstBuyPrice);
    EXPECT_EQ(manager->RandomUnlockableContentRemainingCount(Type::BOARD), remaining - 1);
    const auto& owned = manager->GetUnlockableContentSaveArray(Type::BOARD);
    // The board owned from the start plus the drawn one. New items go to the end of the array, so
    // back() is the draw.
    ASSERT_EQ(owned.size(), 2u);
    const int drawn = owned.back();
    RunFor(0.3);
    EXPECT_FALSE(shop.CanClick()) << "clicks wait for the unlock animation";
    // Halfway through the animation the first board, index 0, is still the equipped one.
    EXPECT_EQ(manager->GetCurrentUnlockableContent(Type::BOARD), manager->GetUnlockableContent(Type::BOARD, 0));
    // 1.8 s after the tap the animation is over: clicks are taken again and the drawn board is
    // equipped, both in the manager and in the saved selection.
    RunFor(1.5);
    EXPECT_TRUE(shop.CanClick());
    EXPECT_EQ(manager->GetCurrentUnlockableContent(Type::BOARD), manager->GetUnlockableContent(Type::BOARD, drawn));
    EXPECT_EQ(Datas().selectedBoard(), drawn);
    int selected = 0;
    for (const auto& button : shop.skinBtns())
        selected += Shown(button->m_selector) ? 1 : 0;
    EXPECT_EQ(selected, 1) << "one equipped marker on the page";
    EXPECT_EQ(shop.currentPrice(), Game().classicBuyPrice) << "a second board is owned";

    // Other kinds keep their first price.
    Tap(*shop.m_skinTabBtn);
    EXPECT_EQ(shop.currentPrice(), Game().firstBuyPrice);
}

TEST_F(ShopV2PanelTest, FreeCoinsShowOnlyWhenTheDrawIsOutOfReachAndOnlyARewardPays) {
    // Switched on before the shop opens, so the free-coins button can find an advertisement.
    Zibbet::ApplicationManager::config().application.enableAds = true;
    // From here each request leaves its callback in adAnswers, and the test plays the
    // advertisement's part by calling it with true for a reward or false for none.
    ListenToAdRequests();
    Datas().SetSoftCurrency(0);
    ShopV2Panel& shop = OpenShop();
    Tap(*shop.m_boardTabBtn); // the start-up's VIP bag leaves boards at the first price
    EXPECT_FALSE(Shown(shop.m_randomBuyBtn));
    ASSERT_TRUE(Shown(shop.m_freeMoneyRVBtn));
    ASSERT_TRUE(RunUntil([&] { return shop.m_freeMoneyRVBtn->isInteractable(); }, 3.0)) << "an advertisement is ready";

    Tap(*shop.m_freeMoneyRVBtn);
    ASSERT_EQ(adAnswers.size(), 1u);
    // No reward: the balance stays at 0 and the offer stays up for a second try.
    adAnswers[0](false);
    EXPECT_EQ(Datas().softCurrency(), 0u);
    EXPECT_TRUE(Shown(shop.m_freeMoneyRVBtn));

    Tap(*shop.m_freeMoneyRVBtn);
    ASSERT_EQ(adAnswers.size(), 2u);
    adAnswers[1](true);
    // 0 + 200 from the one rewarded view; the unrewarded one added nothing. The draw button then
    // takes the offer's place.
    EXPECT_EQ(Datas().softCurrency(), 200u);
    EXPECT_TRUE(Shown(shop.m_randomBuyBtn)) << "200 covers the first price";
    EXPECT_FALSE(Shown(shop.m_freeMoneyRVBtn));
}

TEST_F(ShopV2PanelTest, AKindWithEveryShopItemOwnedOffersNoDrawWhateverTheBalance) {
    Datas().SetSoftCurrency(100000);
    // A reference to the saved array itself, so pushing an index below makes that bag owned.
    auto& bags = manager->GetUnlockableContentSaveArray(Type::BAG);
    const auto& catalogue = manager->GetUnlockableContentArray(Type::BAG);
    int lastShop = -1;
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i)
        if (catalogue[i]->claimType == ClaimType::Shop) {
            // lastShop trails one shop item behind the walk, and each new one found makes the
            // previous one owned. With shop items at 3, 5 and 8, index 3 is added on reaching 5,
            // index 5 on reaching 8, and 8 is left as the only one to draw. The search keeps a bag
            // that is already owned from being added twice.
            if (lastShop >= 0 && std::find(bags.begin(), bags.end(), lastShop) == bags.end())
                bags.push_back(lastShop);
            lastShop = i;
        }
    ASSERT_EQ(manager->RandomUnlockableContentRemainingCount(Type::BAG), 1);
    ShopV2Panel& shop = OpenShop();
    Tap(*shop.m_bagTabBtn);
    Tap(*shop.m_randomBuyBtn);
    // With a single item left the random draw has only one possible result.
    EXPECT_EQ(bags.back(), lastShop);
    EXPECT_FALSE(Shown(shop.m_randomBuyBtn)) << "the last draw hides the button at once";
    EXPECT_FALSE(Shown(shop.m_freeMoneyRVBtn));
    // Lets the unlock animation finish, since clicks are not taken while it runs. Leaving the tab
    // and coming back then shows that the button stays hidden on a rebuilt page too.
    RunFor(2.0);
    Tap(*shop.m_skinTabBtn);
    Tap(*shop.m_bagTabBtn);
    EXPECT_FALSE(Shown(shop.m_randomBuyBtn));
    EXPECT_FALSE(Shown(shop.m_freeMoneyRVBtn));
}

TEST_F(ShopV2PanelTest, PremiumCardsEquipOnClickAndUnownedVipCardsDoNothing) {
    ShopV2Panel& shop = OpenShop();
    Tap(*shop.m_bagTabBtn);
    SkinBtn* premium = Card(shop, ClaimType::RV);
    // The checks below read the premium card without asking again, so the test stops here if the
    // page has none.
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(Shown(premium->m_infoContainer));
    EXPECT_FALSE(Shown(premium->m_lockContainer));
    Tap(*premium->m_button);
    // The item is equipped by the click alone, with no draw and no advertisement.
    EXPECT_EQ(Datas().selectedBag(), premium->GetItemIndex());
    EXPECT_TRUE(Shown(premium->m_selector));

    // A locked VIP card: the starting grant may own some, so take one that is not.
    for (const auto& button : shop.skinBtns()) {
        if (!button || button->content()->claimType != ClaimType::VIP || button->IsUnlocked())
            continue;
        EXPECT_TRUE(Shown(button->m_VIPWeeklyContainer));
        EXPECT_FALSE(Shown(button->m_infoContainer));
        Tap(*button->m_button);
        // The premium bag chosen above is still selected, so the click on the VIP card changed
        // nothing.
        EXPECT_EQ(Datas().selectedBag(), premium->GetItemIndex());
    }
    // Locked shop cards show the lock and stay unequipped.
    int locks = 0;
    for (const auto& button : shop.skinBtns())
        if (button && button->content()->claimType == ClaimType::Shop && !button->IsUnlocked()) {
            EXPECT_TRUE(Shown(button->m_lockContainer));
            ++locks;
        }
    // Without this the loop would pass on a page that has no locked shop card at all.
    EXPECT_GT(locks, 0);
}

TEST_F(ShopV2PanelTest, ThePreviewShowsTheEquippedModelsThroughTheCurrentTabsCamera) {
    ShopV2Panel& shop = OpenShop();
    auto* stage = shop.previewStage();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->m_meshes[0] && stage->m_meshes[1]) << "the equipped bag and board stand on the stage";
    // One number for each camera on the stage, in order, with -1 for an empty place so that a
    // missing camera cannot pass for an idle one at 0.
    auto priorities = [&] {
        std::vector<int> result;
        for (const auto& camera : stage->m_cams)
            result.push_back(camera ? camera->priority : -1);
        return result;
    };
    // The camera of the open tab has 400 and the others 0. The places follow the tab indexes: the
    // shop opens on tab 2, and the bags are tab 0.
    EXPECT_EQ(priorities(), (std::vector<int>{0, 0, 400, 0}));
    Tap(*shop.m_bagTabBtn);
    EXPECT_EQ(priorities(), (std::vector<int>{400, 0, 0, 0}));

    // Kept only to be compared with the model that stands there after the click.
    Engine::GameObject* before = stage->m_meshes[0].get();
    SkinBtn* premium = Card(shop, ClaimType::RV);
    ASSERT_NE(premium, nullptr);
    Tap(*premium->m_button);
    ASSERT_TRUE(stage->m_meshes[0]);
    EXPECT_NE(stage->m_meshes[0].get(), before) << "the new bag replaced the old one at once";
    // The new model hangs under the same mount as the stage keeps for bags, so it takes the old
    // one's place.
    EXPECT_EQ(stage->m_meshes[0]->transform().parent(), &stage->m_meshParents[0]->transform());

    Tap(*shop.m_backButton);
    RunFor(1.0);
    EXPECT_FALSE(stage->gameObject().activeSelf()) << "the stage goes with the shop";
    // Closing the shop lowers the last raised camera as well, so none of the stage's cameras keeps
    // its priority.
    EXPECT_EQ(priorities(), (std::vector<int>{0, 0, 0, 0}));
}

// Every effect playing on the preview stage, by the model it was made from.
std::vector<std::string> PlayingEffects() {
    std::vector<std::string> names;
    // Searches the whole world, not just the stage. The object's name is the model it was made
    // from, which lets the tests compare it with an item's contentToLoad.
    for (const auto* effect : Engine::World::Current().FindObjectsOfType<ThrowEffect>())
        names.push_back(effect->gameObject().name());
    return names;
}

TEST_F(ShopV2PanelTest, TheEffectsTabPlaysTheEquippedEffectEveryTwoSecondsAndAnEffectCardReplaysIt) {
    ShopV2Panel& shop = OpenShop();
    EXPECT_FALSE(shop.isFxPreviewRunning()) << "only the effects tab previews";
    Tap(*shop.m_fxTabBtn);
    ASSERT_TRUE(shop.isFxPreviewRunning());
    // Taken before any card is tapped, to tell the first effect from the one equipped later.
    const std::string equipped = manager->GetCurrentUnlockableContent(Type::FX)->contentToLoad;

    // A first wait of 0.3 s, then one play every 2 s, at the bag on the preview stage.
    RunFor(2.1);
    EXPECT_TRUE(PlayingEffects().empty()) << "nothing before the first period is over";
    // The first play is due at 0.3 + 2 = 2.3 s. Nothing may play by 2.1 s, and the further 0.4 s
    // reaches to 2.5 s, which leaves a margin on both sides.
    ASSERT_TRUE(RunUntil([] { return !PlayingEffects().empty(); }, 0.4));
    EXPECT_EQ(PlayingEffects(), std::vector<std::string>{equipped});
    const auto* effect = Engine::World::Current().FindObjectOfType<ThrowEffect>();
    // The effect has to stand on the bag's mount, the first in the list, to within a hundredth of
    // a unit.
    EXPECT_LT(glm::distance(effect->transform().position(), shop.m_meshParents[0]->transform().position()), 0.01f);
    ASSERT_TRUE(RunUntil([] { return PlayingEffects().empty(); }, 1.5)) << "the effect goes after its lifetime";

    // A locked card is no reason to replay; an owned one replays at once, with the effect it equips.
    SkinBtn* locked = nullptr;
    SkinBtn* owned = nullptr;
    for (const auto& button : shop.skinBtns()) {
        if (!button)
            continue;
        // Takes the first card of each sort on the open page. The owned one must not be equipped
        // already, or the replayed effect could not be told from the earlier one.
        if (!locked && Shown(button->m_lockContainer))
            locked = button.get();
        if (!owned && Shown(button->m_infoContainer) && !button->IsEquiped())
            owned = button.get();
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(owned, nullptr) << "the shipped catalogue owns a premium effect from the start";
    Tap(*locked->m_button);
    EXPECT_TRUE(PlayingEffects().empty());
    Tap(*owned->m_button);
    // One frame is enough for the replay, far less than the regular period.
    StepFrames(1);
    ASSERT_EQ(PlayingEffects().size(), 1u) << "the card replays the preview at once";
    EXPECT_EQ(PlayingEffects()[0], owned->content()->contentToLoad);
    EXPECT_NE(PlayingEffects()[0], equipped);
    // Less than the two-second period after the click, and long enough for the replayed effect to
    // be gone. An old schedule still running from before the click could have shown up in this
    // stretch.
    RunFor(1.8);
    EXPECT_TRUE(PlayingEffects().empty()) << "and the next play waits a full period again";
    ASSERT_TRUE(RunUntil([] { return !PlayingEffects().empty(); }, 0.5));

    Tap(*shop.m_bagTabBtn);
    StepFrames(1);
    EXPECT_FALSE(shop.isFxPreviewRunning()) << "leaving the tab ends the preview";
    // Longer than the first wait and a whole period together, so a preview that was still running
    // would have played by now.
    RunFor(2.5);
    EXPECT_EQ(PlayingEffects().size(), 0u);
}

TEST_F(ShopV2PanelTest, BackSlidesOutBehindTheBlockerAndOpensTheMainMenu) {
    ShopV2Panel& shop = OpenShop();
    // Fetched before leaving, so that the same menu can be checked once the shop has closed.
    MainPanel* menu = ui->GetPanel<MainPanel>();
    ASSERT_NE(menu, nullptr);
    Tap(*shop.m_backButton);
    // Clicks are refused from the moment of the tap, while the panel is still sliding out.
    EXPECT_FALSE(shop.CanClick());
    RunFor(1.0);
    EXPECT_TRUE(menu->gameObject().activeInHierarchy());
    EXPECT_FALSE(shop.gameObject().activeInHierarchy());
    // Closing also empties the grid, so pointers to its cards must not be kept past this point.
    EXPECT_TRUE(shop.skinBtns().empty());
}

} // namespace
