// How the shop sorts a catalogue into rows and pages, and what a draw costs.
#include "content/ShopCatalogue.h"

#include <gtest/gtest.h>

using namespace Zibbet;

namespace {

using Type = UnlockableContentType;

// Builds items in the given order, named by position: item0, item1 and so on. The content type
// stays at its default, since Sort is told the type separately.
UnlockableContentArray Items(std::initializer_list<ClaimType> claims) {
    UnlockableContentArray items;
    for (ClaimType claim : claims) {
        auto item = std::make_shared<UnlockableContentScriptable>();
        item->claimType = claim;
        item->name = "item" + std::to_string(items.size());
        items.push_back(item);
    }
    return items;
}

// Takes the list by value and returns it longer, so calls can be chained to build a mixed
// catalogue; a count of 0 returns it unchanged. Each added item is named "item0", so the tests
// tell items apart by pointer.
UnlockableContentArray Repeat(ClaimType claim, int count, UnlockableContentArray items = {}) {
    for (int i = 0; i < count; ++i) {
        auto extra = Items({claim});
        items.push_back(extra.front());
    }
    return items;
}

} // namespace

TEST(ShopCatalogueTest, GridListsShopThenMissionThenTournamentItemsInCatalogueOrder) {
    const auto catalogue = Items({ClaimType::Tournament, ClaimType::Shop, ClaimType::Mission, ClaimType::RV,
                                  ClaimType::Shop, ClaimType::VIP, ClaimType::Tournament, ClaimType::Mission});
    ShopCatalogue shop;
    shop.Sort(Type::BOARD, catalogue);
    EXPECT_EQ(shop.RV(Type::BOARD), UnlockableContentArray{catalogue[3]});
    EXPECT_EQ(shop.VIP(Type::BOARD), UnlockableContentArray{catalogue[5]});
    // Shop items 1 and 4 come first, then missions 2 and 7, then tournaments 0 and 6; within a
    // group the catalogue order stays.
    EXPECT_EQ(shop.Grid(Type::BOARD), (UnlockableContentArray{catalogue[1], catalogue[4], catalogue[2], catalogue[7],
                                                               catalogue[0], catalogue[6]}));
    // A type that was not sorted gives an empty grid and no error.
    EXPECT_TRUE(shop.Grid(Type::BAG).empty());
    // The position counts within the grid, not the catalogue: item 7 is the fourth entry, hence 3.
    EXPECT_EQ(shop.GridPosition(Type::BOARD, catalogue[7].get()), 3);
    EXPECT_EQ(shop.GridPosition(Type::BOARD, catalogue[3].get()), -1); // premium items are not in the grid
}

TEST(ShopCatalogueTest, ThreePremiumOneVipAndTwentyThreeGridItemsMakeThreePages) {
    auto catalogue = Repeat(ClaimType::RV, 3);
    catalogue = Repeat(ClaimType::VIP, 1, catalogue);
    catalogue = Repeat(ClaimType::Shop, 23, catalogue);
    ShopCatalogue shop;
    shop.Sort(Type::BAG, catalogue);
    // Three RV items at two a page need two pages, one VIP item needs one, and 23 grid items at
    // ten a page need three; the largest number wins.
    ASSERT_EQ(shop.PageCount(Type::BAG), 3);

    const auto& rv = shop.RV(Type::BAG);
    const auto& grid = shop.Grid(Type::BAG);
    struct Expected {
        UnlockableContentArray rv, vip;
        int gridFirst, gridCount;
        bool rows;
    };
    const Expected pages[] = {
        {{rv[0], rv[1]}, {shop.VIP(Type::BAG)[0]}, 0, 10, true},
        {{rv[2]}, {}, 10, 10, true},
        {{}, {}, 20, 3, false},
    };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto page = shop.BuildPage(Type::BAG, p);
        EXPECT_EQ(page.rv, pages[p].rv);
        EXPECT_EQ(page.vip, pages[p].vip);
        EXPECT_EQ(page.showRV, !pages[p].rv.empty());
        EXPECT_EQ(page.showVIP, !pages[p].vip.empty());
        // The rows show as soon as one of the two has an item: the second page has an RV item but
        // no VIP item and still shows them.
        EXPECT_EQ(page.showRows(), pages[p].rows);
        // An ASSERT, because front() on an empty page would be undefined.
        ASSERT_EQ(static_cast<int>(page.grid.size()), pages[p].gridCount);
        EXPECT_EQ(page.grid.front(), grid[pages[p].gridFirst]);
        EXPECT_TRUE(page.showGrid);
    }
    // Ten items a page: 19 / 10 is 1 and 20 / 10 is 2, so position 20 opens the third page.
    EXPECT_EQ(shop.PageOfGridPosition(19), 1);
    EXPECT_EQ(shop.PageOfGridPosition(20), 2);
}

TEST(ShopCatalogueTest, PageCountFollowsTheLongestGroup) {
    // RV and VIP items go two to a page and the grid perPage to a page, each rounded up: five RV
    // give 3, seven VIP give 4, 21 grid items at ten give 3, and nine at four give 3. An empty
    // catalogue has 0 pages.
    struct Case {
        int rv, vip, grid, perPage, pages;
    } cases[] = {{0, 0, 0, 10, 0}, {5, 0, 1, 10, 3}, {0, 7, 10, 10, 4}, {1, 1, 21, 10, 3}, {0, 0, 9, 4, 3}};
    for (const auto& c : cases) {
        auto catalogue = Repeat(ClaimType::RV, c.rv);
        catalogue = Repeat(ClaimType::VIP, c.vip, catalogue);
        catalogue = Repeat(ClaimType::Shop, c.grid, catalogue);
        ShopCatalogue shop(c.perPage);
        shop.Sort(Type::FX, catalogue);
        EXPECT_EQ(shop.PageCount(Type::FX), c.pages) << c.rv << "/" << c.vip << "/" << c.grid;
    }
}

TEST(ShopCatalogueTest, ArrowsWrapAtBothEnds) {
    EXPECT_EQ(ShopCatalogue::NextPage(2, 3), 0);
    EXPECT_EQ(ShopCatalogue::NextPage(0, 3), 1);
    EXPECT_EQ(ShopCatalogue::PreviousPage(0, 3), 2);
    // A single page wraps onto itself, and a count of 0 gives page 0 instead of a division by
    // zero.
    EXPECT_EQ(ShopCatalogue::PreviousPage(0, 1), 0);
    EXPECT_EQ(ShopCatalogue::NextPage(0, 0), 0);
}

TEST(ShopCatalogueTest, FirstPriceOnlyWhileTheStartingItemIsAllThatIsOwned) {
    // The first argument is the number of items owned; the lower price holds at 1, and from 2 on
    // the regular price applies.
    EXPECT_EQ(ShopCatalogue::DrawPrice(1, 100, 500), 100);
    EXPECT_EQ(ShopCatalogue::DrawPrice(2, 100, 500), 500);
    EXPECT_EQ(ShopCatalogue::DrawPrice(9, 100, 500), 500);
}
