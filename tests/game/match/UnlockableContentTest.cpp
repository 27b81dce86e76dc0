// The content half of the game manager: ownership, equipping, unlocking and random draws.
#include "MatchWorld.h"
#include "support/AttributionSpy.h"

#include "core/AttributionMilestones.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Zibbet;

namespace {

using Type = UnlockableContentType;

// Builds one catalogue of a single kind. An item's position in the list is the index that the
// unlock lists store, and since the size is read before the push, names run item0, item1 and so on
// in step with it.
UnlockableContentArray Catalogue(Type type, std::initializer_list<ClaimType> claims) {
    UnlockableContentArray items;
    for (ClaimType claim : claims) {
        auto item = std::make_shared<UnlockableContentScriptable>();
        item->contentType = type;
        item->claimType = claim;
        item->name = "item" + std::to_string(items.size());
        items.push_back(item);
    }
    return items;
}

// Gives each test its own match world, with a spy that records the attribution tokens sent while
// the test runs. Tests that need exact indices replace the catalogues first; the others run on
// those that the world supplies.
class UnlockableContentTest : public ::testing::Test {
protected:
    UnlockableContentTest() {
        // The token is static and outlives the fixture, so it is set before each test body and
        // cleared in the destructor, to keep it from leaking into other tests.
        AttributionMilestones::UnlockCharacterToken = "uc7h2k";
    }
    ~UnlockableContentTest() override {
        AttributionMilestones::UnlockCharacterToken.clear();
    }

    // Replaces all four catalogues but leaves the save alone, so the new player's list {0} now
    // refers to the first item of each new catalogue. Call it before taking references into the
    // arrays, because the assignment replaces their elements.
    void UseCatalogues(std::initializer_list<ClaimType> bags, std::initializer_list<ClaimType> boards,
                       std::initializer_list<ClaimType> characters, std::initializer_list<ClaimType> fxs) {
        match.assets.unlockableBagScriptableArray = Catalogue(Type::BAG, bags);
        match.assets.unlockableBoardScriptableArray = Catalogue(Type::BOARD, boards);
        match.assets.unlockableCharacterScriptableArray = Catalogue(Type::CHARACTER, characters);
        match.assets.unlockableFxScriptableArray = Catalogue(Type::FX, fxs);
    }

    Testing::MatchWorld match;
    // Members are initialised in declaration order, so match has to stay above this reference into
    // it.
    GameManager& manager = *match.manager;
    TestSupport::AttributionSpy attribution;
};

TEST_F(UnlockableContentTest, NewPlayerOwnsAndWearsTheFirstItemOfEachKind) {
    for (Type type : {Type::BAG, Type::BOARD, Type::CHARACTER, Type::FX}) {
        EXPECT_EQ(manager.GetUnlockableContentSaveArray(type), std::vector<std::int32_t>{0});
        EXPECT_EQ(manager.GetCurrentUnlockableContent(type), manager.GetUnlockableContentArray(type).front());
        const auto& catalogue = manager.GetUnlockableContentArray(type);
        int shopBeyondFirst = 0;
        // Counting starts at 1 because item 0 is already owned, and only Shop items can be drawn.
        // The expectation is worked out from the catalogue, so it holds whatever the catalogue
        // contains.
        for (std::size_t i = 1; i < catalogue.size(); ++i)
            shopBeyondFirst += catalogue[i]->claimType == ClaimType::Shop ? 1 : 0;
        EXPECT_EQ(manager.RandomUnlockableContentRemainingCount(type), shopBeyondFirst);
    }
    EXPECT_TRUE(manager.HasRandomUnlockableContentRemaining());
}

TEST_F(UnlockableContentTest, DrawSkipsOwnedAndNonShopItems) {
    UseCatalogues({ClaimType::Shop, ClaimType::RV, ClaimType::Shop, ClaimType::Shop}, {ClaimType::Shop},
                  {ClaimType::Shop}, {ClaimType::Shop});
    // Of the four bags, 0 and 2 are now owned and 1 is an RV item, which leaves index 3 as the one
    // possible draw. Fifty draws give a wrong pick ample chance to show.
    match.datas->unlockedBags() = {0, 2};
    EXPECT_EQ(manager.RandomUnlockableContentRemainingCount(Type::BAG), 1);
    for (int i = 0; i < 50; ++i) {
        const auto [item, index] = manager.SelectRandomUnlockableContent(Type::BAG);
        EXPECT_EQ(index, 3);
        EXPECT_EQ(item, match.assets.unlockableBagScriptableArray[3]);
    }
    EXPECT_EQ(match.datas->unlockedBags(), (std::vector<std::int32_t>{0, 2})); // a draw does not unlock
}

TEST_F(UnlockableContentTest, EveryEligibleItemIsDrawnAsOftenAndEveryKindWithItemsLeftAsOften) {
    // Bag 0 is owned and bag 2 is a Mission item, so indices 1, 3 and 4 remain and 3000 draws give
    // about 1000 each. The standard deviation is about 26, so a tolerance of 120 makes a chance
    // failure very unlikely.
    UseCatalogues({ClaimType::Shop, ClaimType::Shop, ClaimType::Mission, ClaimType::Shop, ClaimType::Shop},
                  {ClaimType::Shop, ClaimType::Shop}, {ClaimType::Shop}, {ClaimType::Shop, ClaimType::VIP, ClaimType::Shop});
    std::map<int, int> bagDraws;
    for (int i = 0; i < 3000; ++i)
        ++bagDraws[manager.SelectRandomUnlockableContent(Type::BAG).second];
    // Checked before the loop below, because operator[] would insert a missing index and hide that
    // it was never drawn.
    EXPECT_EQ(bagDraws.size(), 3u);
    for (int index : {1, 3, 4})
        EXPECT_NEAR(bagDraws[index], 1000, 120) << index;
    // Characters have nothing left: bags, boards and effects share the draws evenly.
    std::map<Type, int> kindDraws;
    // Three bags are left but just one board and one effect. Equal shares of 1000 therefore show
    // that kinds are weighted alike; a draw over all five items would give bags about 1800 and the
    // other two 600 each.
    for (int i = 0; i < 3000; ++i)
        ++kindDraws[manager.SelectRandomUnlockableContent()->contentType];
    EXPECT_EQ(kindDraws.count(Type::CHARACTER), 0u);
    for (Type type : {Type::BAG, Type::BOARD, Type::FX})
        EXPECT_NEAR(kindDraws[type], 1000, 120);
}

TEST_F(UnlockableContentTest, WhenOnlyEffectsAreLeftTheDrawIsAnEffect) {
    // Item 0 of each kind is owned, and the second bag (RV) and second character (Tournament)
    // cannot be drawn, so effect 1 is the last item left.
    UseCatalogues({ClaimType::Shop, ClaimType::RV}, {ClaimType::Shop}, {ClaimType::Shop, ClaimType::Tournament},
                  {ClaimType::Shop, ClaimType::Shop});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(manager.SelectRandomUnlockableContent()->contentType, Type::FX);
    // Unlike the select call, this one also stores the item it returns, so the count of remaining
    // items drops to zero.
    EXPECT_EQ(manager.UnlockRandomUnlockableContent(Type::FX), match.assets.unlockableFxScriptableArray[1]);
    EXPECT_FALSE(manager.HasRandomUnlockableContentRemaining());
}

TEST_F(UnlockableContentTest, RewardedItemsCountAsOwnedOnlyThroughTheirClaimType) {
    UseCatalogues({ClaimType::Shop, ClaimType::RV}, {ClaimType::Shop}, {ClaimType::Shop}, {ClaimType::Shop});
    const auto& rv = match.assets.unlockableBagScriptableArray[1];
    // Bag 1 is not in the save. It counts as owned when the caller passes RV as the claim type,
    // but not with Shop, and the overload that takes the item does not apply the item's own RV
    // type either.
    EXPECT_TRUE(manager.IsContentUnlocked(Type::BAG, 1, ClaimType::RV));
    EXPECT_FALSE(manager.IsContentUnlocked(rv.get()));
    EXPECT_FALSE(manager.IsContentUnlocked(Type::BAG, 1, ClaimType::Shop));
}

TEST_F(UnlockableContentTest, UnlockingAppendsOnceAndOnlyCharactersSendTheAttributionEvent) {
    UseCatalogues({ClaimType::Shop, ClaimType::Shop}, {ClaimType::Shop, ClaimType::Shop},
                  {ClaimType::Shop, ClaimType::Mission}, {ClaimType::Shop, ClaimType::Shop});
    // The return value says whether something new was added. Bag 0 is already owned, so the call
    // gives false and the list keeps a single 0.
    EXPECT_FALSE(manager.UnlockContent(Type::BAG, 0));
    EXPECT_EQ(match.datas->unlockedBags(), std::vector<std::int32_t>{0});
    EXPECT_TRUE(manager.UnlockContent(Type::BOARD, 1));
    EXPECT_TRUE(manager.UnlockContent(Type::FX, 1));
    // A refused bag, a new board and a new effect have gone by without sending a token.
    EXPECT_TRUE(attribution.tokens().empty());
    // This overload finds the kind and index from the item itself. The Mission claim type does not
    // stop an explicit unlock; it only keeps the item out of the random draw.
    EXPECT_TRUE(manager.UnlockContent(match.assets.unlockableCharacterScriptableArray[1].get()));
    EXPECT_EQ(attribution.tokens(), std::vector<std::string>{"uc7h2k"});
    // The repeat is refused before any event goes out, so the token count stays at one.
    EXPECT_FALSE(manager.UnlockContent(Type::CHARACTER, 1));
    EXPECT_EQ(attribution.tokens().size(), 1u);
    EXPECT_EQ(match.datas->unlockedCharacters(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_FALSE(manager.UnlockContent(static_cast<Type>(7), 1)); // not a kind
    // Unlocking does not equip: the first character is still worn.
    EXPECT_EQ(manager.GetCurrentUnlockableContent(Type::CHARACTER), match.assets.unlockableCharacterScriptableArray[0]);
}

TEST_F(UnlockableContentTest, UnlockAllFillsTheListsAndKeepsWhatIsWorn) {
    UseCatalogues({ClaimType::Shop, ClaimType::RV, ClaimType::Shop, ClaimType::VIP, ClaimType::Mission},
                  {ClaimType::Shop, ClaimType::Shop}, {ClaimType::Shop}, {ClaimType::Shop});
    // Bag 2 is not owned yet. Equipping stores the index without requiring ownership, which gives
    // the test a choice other than the default to find again after the unlock.
    manager.SetCurrentUnlockableContent(Type::BAG, 2);
    Engine::LogCapture log;
    manager.UnlockAllContent();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, "unlock all content !!!"));
    // Every claim type is included, the order is ascending, and the 0 that was already there is
    // not repeated.
    EXPECT_EQ(match.datas->unlockedBags(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(match.datas->unlockedBoards(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(match.datas->dirty());
    EXPECT_EQ(match.datas->selectedBag(), 2);
    UnlockableContentPtr next;
    // With every bag owned there is no next one, so the call falls back to item 0, both as the
    // return value and in the out parameter.
    EXPECT_EQ(manager.NextUnlockableContent(Type::BAG, next), match.assets.unlockableBagScriptableArray[0]);
    EXPECT_EQ(next, match.assets.unlockableBagScriptableArray[0]);
}

TEST_F(UnlockableContentTest, EquipStoresTheIndexAndTellsTheListeners) {
    std::vector<std::pair<Type, int>> equipped;
    // The lambda writes to a local vector by reference while the action is shared through the
    // class, so the subscription is ended before the vector goes out of scope.
    auto listener = GameManager::EquipUnlockableContentAction.Add([&](Type type, int index) { equipped.emplace_back(type, index); });
    manager.SetCurrentUnlockableContent(Type::BOARD, 3);
    manager.SetCurrentUnlockableContent(Type::FX, 2);
    listener.End();
    EXPECT_EQ(equipped, (std::vector<std::pair<Type, int>>{{Type::BOARD, 3}, {Type::FX, 2}}));
    EXPECT_EQ(match.datas->selectedBoard(), 3);
    EXPECT_EQ(manager.GetCurrentUnlockableContent(Type::FX), match.assets.unlockableFxScriptableArray[2]);
}

TEST_F(UnlockableContentTest, NextItemsAndTheStartUpVipGrant) {
    UnlockableContentPtr next;
    manager.UnlockContent(Type::BAG, 1);
    // Bags 0 and 1 are owned by now, so the next one is bag 2.
    EXPECT_EQ(manager.NextUnlockableContent(Type::BAG, next), match.assets.unlockableBagScriptableArray[2]);
    manager.UnlockVIPContent();
    for (const auto& item : match.assets.onVIPBoughtUnlockableContentScriptableArray)
        EXPECT_TRUE(manager.IsContentUnlocked(item.get()));
    const auto& weekly = match.assets.onWeeklyVIPUnlockableContentScriptableArray;
    // The start-up grant covers the bought-VIP list. The first weekly item is still not owned, so
    // it is the next one offered.
    EXPECT_EQ(manager.NextVipUnlockableContent(next), weekly.front());
    manager.UnlockContent(weekly.front().get());
    EXPECT_EQ(manager.NextVipUnlockableContent(next), weekly[1]);
    // The first weekly item is unlocked a second time here, which changes nothing. Once the whole
    // list is owned, the next VIP item wraps round to the front.
    for (const auto& item : weekly)
        manager.UnlockContent(item.get());
    EXPECT_EQ(manager.NextVipUnlockableContent(next), weekly.front());
    EXPECT_EQ(next, weekly.front());
}

TEST_F(UnlockableContentTest, ValueToRandSumsAndCachesTheWeights) {
    EXPECT_EQ(manager.GetValueToRand(LevelDifficulty::VeryEasy), 100);
    // The new weights add up to 4, yet the answer stays 100 because the sum for this difficulty
    // was stored by the first call. Weights have to be in place before a difficulty is first asked
    // for.
    match.config.game.DifficultyDatasArray[0].throwChance = {1, 1, 1, 1};
    EXPECT_EQ(manager.GetValueToRand(LevelDifficulty::VeryEasy), 100); // computed once
    // Hard reads entry 3 and has not been asked for yet, so its changed weights do count.
    match.config.game.DifficultyDatasArray[3].throwChance = {0, 0, 0, 0};
    EXPECT_EQ(manager.GetValueToRand(LevelDifficulty::Hard), 0);
    match.config.game.DifficultyDatasArray[3].throwChance = {0, 2, 0, 0};
    EXPECT_EQ(manager.GetValueToRand(LevelDifficulty::Hard), 2); // a zero sum is summed again
}

} // namespace
