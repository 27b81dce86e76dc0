/*
 * Splits one kind's catalogue into premium, VIP and grid lists and cuts them into pages. Sort must
 * run for a kind before its pages, counts or positions mean anything; until then its lists are
 * empty. One page index drives all three lists, so a shorter list runs out while the others
 * continue.
 */
#include "content/ShopCatalogue.h"

#include <algorithm>

namespace Zibbet {

namespace {

// Rounds up so a partly filled page counts: 11 items at 10 per page give 2, and 0 items give 0.
int CeilDiv(std::size_t count, int per) { return static_cast<int>((count + per - 1) / per); }

// A range past the end yields fewer items or none, but first must not be negative.
UnlockableContentArray Slice(const UnlockableContentArray& items, int first, int count) {
    UnlockableContentArray slice;
    for (int i = first; i < first + count && i < static_cast<int>(items.size()); ++i)
        slice.push_back(items[i]);
    return slice;
}

} // namespace

// At least one item per page, because page counts and positions are divided by this value.
ShopCatalogue::ShopCatalogue(int gridItemsPerPage) : m_gridItemsPerPage(std::max(1, gridItemsPerPage)) {}

std::size_t ShopCatalogue::Slot(UnlockableContentType type) {
    // A negative value turns into a huge unsigned one, so it also fails the range check and lands
    // in slot 0.
    const auto value = static_cast<std::size_t>(type);
    return value < KIND_COUNT ? value : 0;
}

void ShopCatalogue::Sort(UnlockableContentType type, const UnlockableContentArray& catalogue) {
    const std::size_t slot = Slot(type);
    m_rv[slot].clear();
    m_vip[slot].clear();
    m_grid[slot].clear();
    // Held back so they follow the shop items wherever they stand in the catalogue; order within
    // each group is kept.
    UnlockableContentArray missions, tournaments;
    for (const auto& item : catalogue) {
        if (!item)
            continue;
        switch (item->claimType) {
        case ClaimType::RV: m_rv[slot].push_back(item); break;
        case ClaimType::VIP: m_vip[slot].push_back(item); break;
        case ClaimType::Mission: missions.push_back(item); break;
        case ClaimType::Tournament: tournaments.push_back(item); break;
        default: m_grid[slot].push_back(item); break;
        }
    }
    m_grid[slot].insert(m_grid[slot].end(), missions.begin(), missions.end());
    m_grid[slot].insert(m_grid[slot].end(), tournaments.begin(), tournaments.end());
}

int ShopCatalogue::PageCount(UnlockableContentType type) const {
    const std::size_t slot = Slot(type);
    // The longest list decides: 5 premium, 3 VIP and 12 grid items at 10 per page need 3, 2 and 2
    // pages, so 3.
    return std::max({CeilDiv(m_vip[slot].size(), ROW_ITEMS_PER_PAGE), CeilDiv(m_rv[slot].size(), ROW_ITEMS_PER_PAGE),
                     CeilDiv(m_grid[slot].size(), m_gridItemsPerPage)});
}

ShopCatalogue::Page ShopCatalogue::BuildPage(UnlockableContentType type, int pageIndex) const {
    const std::size_t slot = Slot(type);
    Page page;
    page.rv = Slice(m_rv[slot], ROW_ITEMS_PER_PAGE * pageIndex, ROW_ITEMS_PER_PAGE);
    page.vip = Slice(m_vip[slot], ROW_ITEMS_PER_PAGE * pageIndex, ROW_ITEMS_PER_PAGE);
    page.grid = Slice(m_grid[slot], m_gridItemsPerPage * pageIndex, m_gridItemsPerPage);
    page.showRV = !page.rv.empty();
    page.showVIP = !page.vip.empty();
    page.showGrid = !page.grid.empty();
    return page;
}

int ShopCatalogue::GridPosition(UnlockableContentType type, const UnlockableContentScriptable* item) const {
    const auto& grid = m_grid[Slot(type)];
    // Compares addresses, so a copy of an entry is not found.
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

std::int32_t ShopCatalogue::DrawPrice(std::size_t ownedCount, std::int32_t firstBuyPrice, std::int32_t classicBuyPrice) {
    return ownedCount < 2 ? firstBuyPrice : classicBuyPrice;
}

int ShopCatalogue::NextPage(int pageIndex, int pageCount) {
    return pageCount <= 0 ? 0 : (pageIndex + 1) % pageCount;
}

int ShopCatalogue::PreviousPage(int pageIndex, int pageCount) {
    // Adding pageCount first keeps the sum from going negative: page 0 of 3 gives 2.
    return pageCount <= 0 ? 0 : (pageIndex + pageCount - 1) % pageCount;
}

} // namespace Zibbet
