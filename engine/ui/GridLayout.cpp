/*
 * Places children in equal cells, row by row from the top left, after aligning the whole block of
 * cells inside the padded area.
 */
#include "engine/ui/GridLayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

int GridLayout::columnCount(std::size_t childCount) const {
    int count = columns;
    if (count <= 0) {
        const float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added to the width: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
        count = step > 0.0f ? static_cast<int>(std::floor((InnerRect().width() + spacing.x) / step)) : 1;
    }
    return std::clamp(count, 1, std::max(static_cast<int>(childCount), 1));
}

void GridLayout::ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& parentRect, const Rect& inner) {
    const int cols = columnCount(children.size());
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = static_cast<int>((children.size() + cols - 1) / cols);
    const glm::vec2 block(static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
                          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    const glm::vec2 align = AlignmentFactors(childAlignment);
    const glm::vec2 topLeft(inner.min.x + (inner.width() - block.x) * align.x,
                            inner.max().y - (inner.height() - block.y) * (1.0f - align.y));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto column = static_cast<float>(static_cast<int>(i) % cols);
        const auto row = static_cast<float>(static_cast<int>(i) / cols);
        // y grows upwards: rows subtract, and the extra cell height goes from a cell's top edge to
        // its min corner.
        const glm::vec2 min(topLeft.x + column * (cellSize.x + spacing.x),
                            topLeft.y - row * (cellSize.y + spacing.y) - cellSize.y);
        Place(*children[i], parentRect, {min, cellSize});
    }
}

} // namespace Engine::UI
