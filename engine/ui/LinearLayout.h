#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

// A row (left to right) or a column (top to bottom) of the active children, each keeping its own
// size along the run; on the other axis they keep their size too, or fill the room when stretched.
class LinearLayout : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;
    float spacing = 0.0f;
    bool stretchCrossAxis = false;

protected:
    void ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& parentRect, const Rect& inner) override;
};

} // namespace Engine::UI
