#pragma once

#include "content/UnlockableContentScriptable.h"

#include <array>
#include <cstdint>

namespace Zibbet {

// The shop's view of the catalogue: per kind, the premium row (always owned), the VIP row and the
// grid (shop items, then mission prizes, then tournament prizes), cut into pages. Sorted once, so
// items appended to the catalogue later are not shown until the shop is built again.
class ShopCatalogue {
public:
    static constexpr int KIND_COUNT = 4;
    static constexpr int ROW_ITEMS_PER_PAGE = 2;
    static constexpr int DEFAULT_GRID_ITEMS_PER_PAGE = 10;

    struct Page {
        UnlockableContentArray rv, vip, grid;
        bool showRV = false, showVIP = false, showGrid = false;
        bool showRows() const { return showRV || showVIP; }
    };

    explicit ShopCatalogue(int gridItemsPerPage = DEFAULT_GRID_ITEMS_PER_PAGE);

    void Sort(UnlockableContentType type, const UnlockableContentArray& catalogue);

    const UnlockableContentArray& RV(UnlockableContentType type) const { return m_rv[Slot(type)]; }
    const UnlockableContentArray& VIP(UnlockableContentType type) const { return m_vip[Slot(type)]; }
    const UnlockableContentArray& Grid(UnlockableContentType type) const { return m_grid[Slot(type)]; }
    int gridItemsPerPage() const { return m_gridItemsPerPage; }

    int PageCount(UnlockableContentType type) const;
    Page BuildPage(UnlockableContentType type, int pageIndex) const;
    // Position of the item in the kind's grid, or -1.
    int GridPosition(UnlockableContentType type, const UnlockableContentScriptable* item) const;
    int PageOfGridPosition(int position) const { return position / m_gridItemsPerPage; }

    // The first draw of a kind (only the starting item owned) is cheaper than every later one.
    static std::int32_t DrawPrice(std::size_t ownedCount, std::int32_t firstBuyPrice, std::int32_t classicBuyPrice);
    // Next and previous page, wrapping at both ends.
    static int NextPage(int pageIndex, int pageCount);
    static int PreviousPage(int pageIndex, int pageCount);

private:
    static std::size_t Slot(UnlockableContentType type);

    int m_gridItemsPerPage;
    std::array<UnlockableContentArray, KIND_COUNT> m_rv, m_vip, m_grid;
};

} // namespace Zibbet
