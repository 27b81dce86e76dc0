/*
 * Measures the whole run of children and gaps, aligns it in the inner rectangle, then moves a
 * cursor from child to child and gives each its rectangle through Place. The two axes are picked
 * by index, so rows and columns share the code except for the cursor's direction.
 */
#include "engine/ui/LinearLayout.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void LinearLayout::ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& parentRect, const Rect& inner) {
    const int along = axis == Axis::Horizontal ? 0 : 1;
    const int across = 1 - along;
    const glm::vec2 align = AlignmentFactors(childAlignment);

    // Three children of 50 with spacing 10 make 170; in a room of 300 with factor 0.5 the row
    // starts 65 in. A run longer than the room spills over its edges.
    float runLength = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children)
        runLength += child->size()[along];
    // Rows start at the left, columns at the top; the run as a whole is aligned in the free room.
    float cursor = along == 0 ? inner.min.x + (inner.width() - runLength) * align.x
                              : inner.max().y - (inner.height() - runLength) * (1.0f - align.y);
    for (RectTransform* child : children) {
        glm::vec2 size = child->size();
        if (stretchCrossAxis)
            size[across] = inner.size[across];
        Rect at;
        at.size = size;
        at.min[across] = inner.min[across] + (inner.size[across] - size[across]) * align[across];
        if (along == 0) {
            at.min.x = cursor;
            cursor += size.x + spacing;
        } else {
            // The cursor marks a column child's top edge but a Rect stores its bottom, so the
            // height comes off first.
            cursor -= size.y;
            at.min.y = cursor;
            cursor -= spacing;
        }
        Place(*child, parentRect, at);
    }
}

} // namespace Engine::UI
