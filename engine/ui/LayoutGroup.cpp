/*
 * Gathers the children to lay out, takes the padding off the object's own rectangle and leaves the
 * placing to the subclass's ArrangeChildren, which sets each child down through Place. All
 * rectangles here are in this object's own space, where the pivot is the origin.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::ArrangedChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && !child->isDestroying())
            if (auto* rect = child->GetComponent<RectTransform>())
                children.push_back(rect);
    return children;
}

Rect LayoutGroup::InnerRect() const {
    const Rect own = rectTransform().rect();
    const glm::vec2 low = own.min + glm::vec2(padding.x, padding.y);
    const glm::vec2 high = own.max() - glm::vec2(padding.z, padding.w);
    // Padding wider than the object gives an empty rectangle, not a negative one: width 100 with
    // 60 on both sides would otherwise be -20.
    return Rect::FromMinMax(low, glm::max(low, high));
}

void LayoutGroup::Arrange() {
    const auto children = ArrangedChildren();
    // Subclasses may count on at least one child; LinearLayout's unsigned children.size() - 1
    // would wrap round on none.
    if (!children.empty())
        ArrangeChildren(children, rectTransform().rect(), InnerRect());
}

void LayoutGroup::Place(RectTransform& child, const Rect& parentRect, const Rect& at) {
    // Anchored to the parent's bottom-left corner, the anchored position is the pivot's offset from it.
    child.anchorMin = child.anchorMax = glm::vec2(0.0f);
    child.sizeDelta = at.size;
    // With parentRect.min.x = -100, at.min.x = -40, width 50 and pivot 0.5, the position is 60 +
    // 25 = 85.
    child.anchoredPosition = at.min - parentRect.min + child.pivot * at.size;
}

} // namespace Engine::UI
