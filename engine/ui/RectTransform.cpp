/*
 * Works out where a UI object lies by walking up its parents on each read; no result is stored, so
 * there is nothing to refresh after a change. Sizes flow down from the root canvas through rect()
 * and RectIn, while localToScreenMatrix multiplies one local-to-parent matrix per level and ends
 * with the canvas's scale to pixels. Hit tests and corners build on these two results.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <cmath>

namespace Engine::UI {

namespace {

glm::mat3 Translation(const glm::vec2& offset) {
    glm::mat3 m(1.0f);
    // glm stores matrices by column, so index 2 is the third column, which holds the offset.
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

glm::mat3 RotationScale(float degrees, const glm::vec2& scale) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 m(1.0f);
    // The columns are where the x and y axes end up: each is scaled first and then turned, so a
    // non-uniform scale follows the object's own axes.
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

} // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>())
        return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::RectIn(const glm::vec2& parentSize) const {
    // With anchors 0 and 1 in a parent 800 wide and sizeDelta -20 the width is 780; with equal
    // anchors the parent drops out and sizeDelta is the size.
    const glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

// A parent's RectTransform comes before a Canvas on this object, so a nested canvas is laid out
// like an ordinary child. With neither, the size is just sizeDelta.
Rect RectTransform::rect() const {
    if (const RectTransform* parent = parentRect())
        return RectIn(parent->rect().size);
    if (const Canvas* root = GetComponent<Canvas>())
        return RectIn(root->size()) ; // a root canvas lays its rectangle over the whole screen
    return RectIn(glm::vec2(0.0f));
}

// The inverse of offsetMin and offsetMax; it reads the pivot, so set that first. Offsets 10 and
// -10 with pivot 0.5 give sizeDelta -20 and position 0.
void RectTransform::SetOffsets(const glm::vec2& min, const glm::vec2& max) {
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

glm::mat3 RectTransform::localToParentMatrix(const Rect& parentRect) const {
    // The pivot sits at the anchor reference point (the anchors' area, weighted by the pivot)
    // moved by the anchored position.
    const glm::vec2 anchorPoint = parentRect.min + parentRect.size * glm::mix(anchorMin, anchorMax, pivot);
    // The right-hand matrix acts first: the object turns and scales about its pivot, the local
    // origin, and only then moves into place.
    return Translation(anchorPoint + anchoredPosition) * RotationScale(rotation, scale);
}

glm::mat3 RectTransform::localToScreenMatrix() const {
    // The parent's matrix stands on the left, since a point passes through this object's space
    // before the parent's.
    if (const RectTransform* parent = parentRect())
        return parent->localToScreenMatrix() * localToParentMatrix(parent->rect());
    if (const Canvas* root = GetComponent<Canvas>()) {
        // The screen is the root's parent: its rectangle in canvas units starts at the origin.
        const float pixelsPerUnit = root->scaleFactor();
        glm::mat3 toPixels(1.0f);
        toPixels[0][0] = pixelsPerUnit;
        toPixels[1][1] = pixelsPerUnit;
        // Layout is done in canvas units and scaled last: at 2 pixels per unit a point at 100
        // units lands on pixel 200.
        return toPixels * localToParentMatrix({glm::vec2(0.0f), root->size()});
    }
    return localToParentMatrix({});
}

glm::vec2 RectTransform::LocalToScreen(const glm::vec2& local) const {
    // The third coordinate of 1 lets the translation take effect.
    return glm::vec2(localToScreenMatrix() * glm::vec3(local, 1.0f));
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& screen) const {
    // Needs a matrix with an inverse, so no zero scale on this object or its ancestors.
    return glm::vec2(glm::inverse(localToScreenMatrix()) * glm::vec3(screen, 1.0f));
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const glm::mat3 m = localToScreenMatrix();
    const Rect r = rect();
    const glm::vec2 lo = r.min;
    const glm::vec2 hi = r.max();
    // The order runs round the outline, so neighbouring entries share an edge, also after
    // rotation.
    return {glm::vec2(m * glm::vec3(lo.x, lo.y, 1.0f)), glm::vec2(m * glm::vec3(lo.x, hi.y, 1.0f)),
            glm::vec2(m * glm::vec3(hi.x, hi.y, 1.0f)), glm::vec2(m * glm::vec3(hi.x, lo.y, 1.0f))};
}

Rect RectTransform::screenBounds() const {
    const auto corners = GetScreenCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const auto& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return Rect::FromMinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
    const glm::mat3 m = localToScreenMatrix();
    // The determinant is the factor by which areas grow from local to screen; near zero there is
    // no usable inverse.
    if (std::abs(glm::determinant(m)) < 1e-12f)
        return false; // scaled to nothing: cannot be touched
    // Testing in local space follows a rotated object exactly, where screenBounds would also take
    // in the empty corners of its box.
    return rect().Contains(glm::vec2(glm::inverse(m) * glm::vec3(screen, 1.0f)));
}

} // namespace Engine::UI
