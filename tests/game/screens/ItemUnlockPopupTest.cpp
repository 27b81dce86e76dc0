// The item prizes: the equip tick, the mission prize and the daily gift.
#include "EndMatchFixture.h"

using namespace Zibbet;

namespace {

class ItemUnlockPopupTest : public EndMatchFixture {
protected:
    // A shop item the player does not own yet.
    UnlockableContentPtr LockedShopItem(UnlockableContentType type) const {
        // Takes the first match in the order of the array. The result is null when every shop item
        // of the type is owned, so the tests assert it before use.
        for (const auto& item : GameManager::GetUnlockableContentArray(type))
            if (item->claimType == ClaimType::Shop && !manager->IsContentUnlocked(item.get()))
                return item;
        return nullptr;
    }
};

TEST_F(ItemUnlockPopupTest, WithoutTheTickTheClaimedItemIsOwnedButNotEquipped) {
    const UnlockableContentPtr board = LockedShopItem(UnlockableContentType::BOARD);
    ASSERT_TRUE(board);
    // Kept from before the claim, since the claim must leave the selection as it was.
    const int equipped = Datas().selectedBoard();
    ItemUnlockPopup& popup = *ui->OpenPopup<ItemUnlockPopup>();
    popup.Init(ClaimType::Mission, board.get(), ui);
    EXPECT_EQ(popup.m_autoEquipBtn->gameObject().name(), "StatsPanel_autoEquipBtn");
    EXPECT_NE(popup.m_icon->sprite, nullptr);
    ASSERT_TRUE(popup.AutoEquip()) << "on by default";
    // One tap turns the tick off, and the claim that follows has to respect it.
    Tap(*popup.m_autoEquipBtn);
    EXPECT_FALSE(popup.AutoEquip());
    Tap(*popup.m_claimVIPBtn);
    // The item is owned right after the tap, while the popup still needs time to close. Clicks
    // have to be blocked in between, or the tick could change after the claim had already used it.
    EXPECT_TRUE(manager->IsContentUnlocked(board.get()));
    EXPECT_EQ(Datas().selectedBoard(), equipped);
    EXPECT_FALSE(popup.CanClick());
    Tap(*popup.m_autoEquipBtn);
    EXPECT_FALSE(popup.AutoEquip()) << "clicks are blocked from the claim on";
    RunFor(1.9);
    EXPECT_FALSE(Shown(popup)) << "a mission prize closes through the UI manager";
    EXPECT_EQ(ui->activePopup(), nullptr);
}

TEST_F(ItemUnlockPopupTest, WithTheTickTheItemIsEquippedBeforeThePopupCloses) {
    const UnlockableContentPtr character = LockedShopItem(UnlockableContentType::CHARACTER);
    ASSERT_TRUE(character);
    ItemUnlockPopup& popup = *ui->OpenPopup<ItemUnlockPopup>();
    popup.Init(ClaimType::Mission, character.get(), ui);
    Tap(*popup.m_claimVIPBtn);
    // Checked straight after the tap with no wait, while the popup is still on screen. The
    // selection is stored as an index, so the item is looked up the same way.
    EXPECT_EQ(Datas().selectedCharacter(), GameManager::GetContentIndex(character.get()));
    EXPECT_TRUE(Shown(popup));
}

TEST_F(ItemUnlockPopupTest, TheDailyGiftIsTakenForTodayOnlyWhenClaimed) {
    // A fixed time on the wall clock makes the once-a-day rule independent of the day the test
    // runs.
    world->wallClock().SetNow(*Engine::ParseIso8601("2026-12-24T10:00:00Z"), world->time().unscaledTime);
    ASSERT_TRUE(Datas().hasDailyGiftAvailable());
    const UnlockableContentPtr gift = manager->SelectRandomUnlockableContent();
    ASSERT_TRUE(gift);

    // Closed by its close button: nothing given, the gift stays.
    DailyItemUnlockPopup& popup = *ui->OpenPopup<DailyItemUnlockPopup>();
    popup.Init(ClaimType::VIP, gift.get(), ui);
    // The daily popup has the same members as the mission popup but ties them to its own scene
    // objects, which the names show.
    EXPECT_EQ(popup.m_autoEquipBtn->gameObject().name(), "DailyItemPopUp_autoEquipBtn");
    EXPECT_EQ(popup.m_claimVIPBtn->gameObject().name(), "DailyItemPopUp_VIP_ClaimBtn");
    Tap(*popup.m_closeButton);
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(manager->IsContentUnlocked(gift.get()));
    EXPECT_TRUE(Datas().hasDailyGiftAvailable());

    // The popup is opened again and the earlier reference is used on, so this relies on there
    // being one instance of it. Init runs again after every opening to set the gift.
    ui->OpenPopup<DailyItemUnlockPopup>();
    popup.Init(ClaimType::VIP, gift.get(), ui);
    Tap(*popup.m_claimVIPBtn);
    EXPECT_TRUE(manager->IsContentUnlocked(gift.get()));
    EXPECT_FALSE(Datas().hasDailyGiftAvailable()) << "until a day has passed";
    RunFor(2.0);
    EXPECT_FALSE(Shown(popup));

    // Turned down: no item, but the gift is taken for today too.
    world->wallClock().SetNow(*Engine::ParseIso8601("2026-12-26T10:00:00Z"), world->time().unscaledTime);
    // The clock now stands two days after the first time, so more than a day has passed since the
    // claim and a gift is due again.
    ASSERT_TRUE(Datas().hasDailyGiftAvailable());
    const UnlockableContentPtr next = manager->SelectRandomUnlockableContent();
    ui->OpenPopup<DailyItemUnlockPopup>();
    popup.Init(ClaimType::VIP, next.get(), ui);
    // Calls the handler directly. Turning the gift down uses up the day just as a claim does,
    // unlike the close button above.
    popup.OnClickLoseBtn();
    EXPECT_FALSE(Datas().hasDailyGiftAvailable());
    RunFor(0.5);
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(manager->IsContentUnlocked(next.get()));
}

TEST_F(ItemUnlockPopupTest, WithEveryShopItemOwnedTheDailyGiftPaysCoins) {
    Game().softCurrencyGain = 50;
    // Everything has to be owned before the selection, so that there is nothing left to pick and
    // it returns null.
    manager->UnlockAllContent();
    ASSERT_FALSE(manager->HasRandomUnlockableContentRemaining());
    const UnlockableContentPtr nothing = manager->SelectRandomUnlockableContent();
    ASSERT_EQ(nothing, nullptr);
    DailyItemUnlockPopup& popup = *ui->OpenPopup<DailyItemUnlockPopup>();
    // Without an item the popup offers coins. The amount expected is three times softCurrencyGain,
    // so 50 gives 150.
    popup.Init(ClaimType::VIP, nothing.get(), ui);
    EXPECT_EQ(popup.coinGift(), 150u);
    EXPECT_EQ(popup.m_itemName->text, "150 COINS");
    EXPECT_FALSE(popup.m_autoEquipBtn->gameObject().activeSelf()) << "nothing to equip";
    const std::uint64_t before = Datas().softCurrency();
    // Two taps in a row must pay once: the balance rises by 150 and not by 300. It is read again
    // after the popup has closed, to show that closing pays nothing more.
    Tap(*popup.m_claimVIPBtn);
    Tap(*popup.m_claimVIPBtn);
    EXPECT_EQ(Datas().softCurrency(), before + 150);
    EXPECT_FALSE(Datas().hasDailyGiftAvailable());
    RunFor(2.0);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(Datas().softCurrency(), before + 150);
}

} // namespace
