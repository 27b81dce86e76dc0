#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace Engine::UI {

class RectTransform;

// Base of the components that place the active children of their object (rows, columns, grids).
// Children are arranged every frame after Update, and at once by Arrange(); an arranged child's
// anchors, position and size belong to the layout, its pivot, scale and rotation stay its own.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0.0f}; // left, bottom, right, top, inside this object's rectangle
    TextAnchor childAlignment = TextAnchor::UpperLeft; // where the children sit in the free room

    void Arrange();
    void LateUpdate() override { Arrange(); }

protected:
    // Places the children inside `inner`; parentRect is this object's rectangle, both in its own space.
    virtual void ArrangeChildren(const std::vector<RectTransform*>& children, const Rect& parentRect, const Rect& inner) = 0;
    RectTransform& rectTransform() const;
    std::vector<RectTransform*> ArrangedChildren() const; // active children with a RectTransform
    Rect InnerRect() const;                                // the own rectangle less the padding
    // Puts a child's rectangle at this place of the parent's own space.
    static void Place(RectTransform& child, const Rect& parentRect, const Rect& at);
};

} // namespace Engine::UI
