#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <array>
#include <glm/glm.hpp>

namespace Engine::UI {

class Canvas;

// The 2D layout of a UI object, relative to the rectangle of its parent object's RectTransform
// (the root of a canvas covers the whole screen). Anchors are fractions of the parent rectangle;
// with both anchors equal the object has a fixed size (sizeDelta) placed at anchoredPosition from
// that anchor point, with anchors apart it stretches, sizeDelta being how much larger than the
// anchored area it is. The pivot (a fraction of the object's own rectangle) is the point placed
// at the anchored position and the centre of rotation and scale.
// Units are canvas units (reference-screen pixels); results are computed on every read, so they
// always follow the parents. The object's 3D Transform plays no part in UI layout.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 scale{1.0f};
    float rotation = 0.0f; // degrees, counter-clockwise

    // The RectTransform of an object, added when it has none yet.
    static RectTransform& Of(GameObject& object);

    RectTransform* parentRect() const;
    Canvas* canvas() const; // the nearest canvas on this object or above

    // This object's rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsets(const glm::vec2& min, const glm::vec2& max);
    void Stretch(); // anchors 0..1 and no offsets: fills the parent

    // From this object's space to screen pixels (origin bottom left), and back.
    glm::mat3 localToScreenMatrix() const;
    glm::vec2 LocalToScreen(const glm::vec2& local) const;
    glm::vec2 ScreenToLocal(const glm::vec2& screen) const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetScreenCorners() const;
    Rect screenBounds() const; // the axis-aligned box around the corners
    bool ContainsScreenPoint(const glm::vec2& screen) const;

private:
    glm::mat3 localToParentMatrix(const Rect& parentRect) const;
    Rect RectIn(const glm::vec2& parentSize) const;
};

} // namespace Engine::UI
