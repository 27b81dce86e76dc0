#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

// Cells of one size in rows, filled left to right and top to bottom (a shop page, a calendar).
class GridLayout : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    int columns = 0; // 0: as many as fit the width

    int columnCount(std::size_t childCount) const;
protected:
    void ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& parentRect, const Rect& inner) override;
};

} // namespace Engine::UI
