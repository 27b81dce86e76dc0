// The shop through the program as the game composes it: from the main menu into the shop, free
// coins for a test advertisement, draws for coins, equipping, back to the menu, and a match that
// plays with what was bought; the save on disk holds it all.
#include "ProgramFixture.h"

#include "match/Character.h"
#include "match/ClassicLevel.h"
#include "match/PlayerCornbagScript.h"
#include "screens/shop/ShopPreviewStage.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/shop/SkinBtn.h"

#include "publisher/mediation/sdk/HeadlessAdPresenter.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

#include <algorithm>

namespace {

using Zibbet::ClaimType;
using Zibbet::Scene::MainScene::UI::ShopV2Panel;
using Type = Zibbet::UnlockableContentType;

class ShopFlowTest : public ProgramFixture {
protected:
    ShopV2Panel& Shop() const { return *CurrentPanel<ShopV2Panel>(); }
    static bool Shown(const Engine::Ref<Zibbet::UI::PushButton>& button) {
        return button && button->gameObject().activeInHierarchy();
    }
    Moxitune::HeadlessAdPresenter& Advertisement() const {
        return dynamic_cast<Moxitune::HeadlessAdPresenter&>(Moxitune::MXSimulatedMaxSdk::Current().presenter());
    }

    // Taps the free-coins button until an advertisement is on screen: the button lights up on
    // the network's first ready advertisement, which need not be a rewarded one, so a player may
    // have to tap again.
    bool StartFreeCoinsAdvertisement() {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!RunUntil([this] { return Shop().m_freeMoneyRVBtn->isInteractable(); }, 15.0))
                return false;
            Tap(*Shop().m_freeMoneyRVBtn);
            if (RunUntil([this] { return Advertisement().IsPresenting(); }, 1.0))
                return true;
            RunFor(1.0);
        }
        return false;
    }
    bool WatchFreeCoinsAdvertisement() {
        if (!StartFreeCoinsAdvertisement() || !RunUntil([this] { return !Advertisement().IsPresenting(); }, 10.0))
            return false;
        RunFor(0.5);
        return true;
    }

    // The card of the page that shows `item`.
    Zibbet::SkinBtn* Card(const Zibbet::UnlockableContentScriptable* item) const {
        for (const auto& button : Shop().skinBtns())
            if (button && button->CompareItem(item))
                return button.get();
        return nullptr;
    }
    // The first premium card of the page: owned from the start, equipped by a tap.
    Zibbet::SkinBtn* PremiumCard() const {
        for (const auto& button : Shop().skinBtns())
            if (button && button->IsPremium())
                return button.get();
        return nullptr;
    }

    // Draws on the current tab through its button and waits for the unlock animation; gives the
    // drawn catalogue index.
    int DrawThroughTheButton(Type type) {
        const auto before = Manager().GetUnlockableContentSaveArray(type);
        Tap(*Shop().m_randomBuyBtn);
        const auto& after = Manager().GetUnlockableContentSaveArray(type);
        EXPECT_EQ(after.size(), before.size() + 1);
        if (after.size() != before.size() + 1)
            return -1;
        const int drawn = after.back();
        RunFor(0.4);
        EXPECT_FALSE(Shop().CanClick()) << "clicks wait while the new item is unveiled";
        EXPECT_TRUE(Card(Manager().GetUnlockableContent(type, drawn).get())) << "the page of the drawn item shows";
        RunFor(1.4);
        EXPECT_TRUE(Shop().CanClick());
        return drawn;
    }
};

TEST_F(ShopFlowTest, CoinsFromAnAdvertisementBuyABagAndABoardThatTheNextMatchPlaysWith) {
    options.seed = 7;
    Launch();
    ASSERT_TRUE(AtTheMenuReady());
    // The simulated ad network sometimes fails to show one; this test is about what the shop does
    // with a shown one.
    Moxitune::MXSimulatedMaxSdk::Current().behaviour().displayFailureRate = 0.0;
    ASSERT_EQ(Datas().softCurrency(), 0u) << "a new player";
    auto* menu = CurrentPanel<MainPanel>();
    Tap(*menu->m_shopBtn);
    ASSERT_TRUE(RunUntil([this] { return CurrentPanel<ShopV2Panel>() != nullptr; }, 2.0)) << "the shop button opens the shop";
    RunFor(0.8); // slid in
    EXPECT_EQ(Shop().currentTabIndex(), 2) << "the shop opens on the characters";

    // Boards, with no coins: no draw, only the offer of free coins.
    Tap(*Shop().m_boardTabBtn);
    ASSERT_EQ(Shop().currentTabIndex(), 1);
    EXPECT_FALSE(Shown(Shop().m_randomBuyBtn));
    ASSERT_TRUE(Shown(Shop().m_freeMoneyRVBtn));

    // Closed before its end: nothing is given, nothing is drawn.
    ASSERT_TRUE(StartFreeCoinsAdvertisement());
    Advertisement().CloseEarly();
    RunFor(1.0);
    EXPECT_EQ(Datas().softCurrency(), 0u);
    EXPECT_EQ(Manager().GetUnlockableContentSaveArray(Type::BOARD).size(), 1u);
    EXPECT_FALSE(Shown(Shop().m_randomBuyBtn));
    EXPECT_TRUE(Shown(Shop().m_freeMoneyRVBtn));

    // Watched to the end: 200 coins, and the first board's price is now within reach.
    ASSERT_TRUE(WatchFreeCoinsAdvertisement());
    EXPECT_EQ(Datas().softCurrency(), 200u);
    ASSERT_TRUE(Shown(Shop().m_randomBuyBtn)) << "the coins swap the offer for the draw";
    EXPECT_FALSE(Shown(Shop().m_freeMoneyRVBtn));
    const auto& game = Zibbet::ApplicationManager::config().game;
    EXPECT_EQ(Shop().currentPrice(), game.firstBuyPrice);

    const int board = DrawThroughTheButton(Type::BOARD);
    ASSERT_GE(board, 0);
    std::uint64_t balance = 200u - game.firstBuyPrice;
    EXPECT_EQ(Datas().softCurrency(), balance);
    EXPECT_EQ(Datas().selectedBoard(), board) << "the unveiled board is equipped";
    const auto boardItem = Manager().GetUnlockableContent(Type::BOARD, board);
    auto* stage = Shop().previewStage();
    ASSERT_TRUE(stage && stage->m_meshes[1]);
    EXPECT_EQ(stage->m_meshes[1]->name(), boardItem->contentToLoad) << "the preview stands the new board up";

    // Bags: the bag every start grants is a second bag, so a draw costs the classic price, which
    // is out of reach: no draw, and the balance stays.
    Tap(*Shop().m_bagTabBtn);
    ASSERT_EQ(Manager().GetUnlockableContentSaveArray(Type::BAG).size(), 2u);
    EXPECT_EQ(Shop().currentPrice(), game.classicBuyPrice);
    EXPECT_FALSE(Shown(Shop().m_randomBuyBtn));
    EXPECT_TRUE(Shown(Shop().m_freeMoneyRVBtn));
    EXPECT_EQ(Datas().softCurrency(), balance);
    while (balance < static_cast<std::uint64_t>(game.classicBuyPrice)) {
        EXPECT_FALSE(Shown(Shop().m_randomBuyBtn));
        ASSERT_TRUE(WatchFreeCoinsAdvertisement());
        balance += ShopV2Panel::FREE_COINS;
        ASSERT_EQ(Datas().softCurrency(), balance);
    }
    ASSERT_TRUE(Shown(Shop().m_randomBuyBtn));
    const int bag = DrawThroughTheButton(Type::BAG);
    ASSERT_GE(bag, 0);
    balance -= game.classicBuyPrice;
    EXPECT_EQ(Datas().softCurrency(), balance);
    EXPECT_EQ(Datas().selectedBag(), bag);
    const auto bagItem = Manager().GetUnlockableContent(Type::BAG, bag);
    EXPECT_EQ(stage->m_meshes[0]->name(), bagItem->contentToLoad);

    // The premium character and effect are the player's from the start: a tap equips them.
    Tap(*Shop().m_skinTabBtn);
    Zibbet::SkinBtn* character = PremiumCard();
    ASSERT_NE(character, nullptr);
    const auto characterItem = character->content();
    Tap(*character->m_button);
    EXPECT_EQ(Datas().selectedCharacter(), character->GetItemIndex());
    Tap(*Shop().m_fxTabBtn);
    Zibbet::SkinBtn* effect = PremiumCard();
    ASSERT_NE(effect, nullptr);
    const auto effectItem = effect->content();
    Tap(*effect->m_button);
    EXPECT_EQ(Datas().selectedFx(), effect->GetItemIndex());

    // Back to the menu; the save on disk holds the coins spent and the items owned and equipped.
    Tap(*Shop().m_backButton);
    ASSERT_TRUE(RunUntil([this] { return CurrentPanel<MainPanel>() != nullptr; }, 3.0));
    RunFor(2.0);
    const auto save = SaveOnDisk();
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->softCurrency, balance);
    auto owns = [](const std::vector<std::int32_t>& owned, int index) {
        return std::find(owned.begin(), owned.end(), index) != owned.end();
    };
    EXPECT_TRUE(owns(save->unlockedBags, bag));
    EXPECT_TRUE(owns(save->unlockedBoards, board));
    EXPECT_EQ(save->selectedBag, bag);
    EXPECT_EQ(save->selectedBoard, board);
    EXPECT_EQ(save->selectedCharacter, Manager().GetContentIndex(characterItem.get()));
    EXPECT_EQ(save->selectedFx, Manager().GetContentIndex(effectItem.get()));

    // The match: the bag in play, the board, the player's character and the landing effect.
    ASSERT_TRUE(RunUntil([this] { return CurrentPanel<MainPanel>()->enemyFound(); }, 20.0));
    Tap(*CurrentPanel<MainPanel>()->m_startBtn);
    auto* level = dynamic_cast<Zibbet::ClassicLevel*>(Manager().CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunUntil([level] { return dynamic_cast<Zibbet::PlayerCornbagScript*>(level->actualCornbag()); }, 10.0))
        << "the player's first bag is in play";
    auto* inPlay = dynamic_cast<Zibbet::PlayerCornbagScript*>(level->actualCornbag());
    ASSERT_TRUE(inPlay->m_meshParent && inPlay->m_meshParent->childCount() > 0);
    EXPECT_EQ(inPlay->m_meshParent->GetChild(0).gameObject().name(), bagItem->contentToLoad);
    EXPECT_EQ(inPlay->landingFx, effectItem);
    ASSERT_NE(level->currentBoard(), nullptr);
    EXPECT_EQ(level->currentBoard()->name(), boardItem->contentToLoad);
    ASSERT_NE(level->playerCharacter, nullptr);
    EXPECT_EQ(level->playerCharacter->gameObject().name(), characterItem->contentToLoad);
}

} // namespace
