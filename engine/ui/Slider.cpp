/*
 * Turns presses and drags into a value, and the value into anchors for the fill and handle. The
 * pointer handlers hand the screen position to FollowPointer, which turns it into a 0..1 share of
 * the track and passes it through SetNormalizedValue and SetValue to Set. Set cleans, stores,
 * redraws and then notifies. The range and direction are public fields read afresh on each call,
 * so a change to them shows at the next Set.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Slider::Clean(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(std::isfinite(value) ? value : low, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Clean(value);
    const bool changed = value != m_value;
    m_value = value;
    // Runs even when the value is unchanged, because the range or direction may have moved since.
    UpdateVisuals();
    if (changed && notify)
        OnValueChanged.Invoke(m_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    // Also works with a descending range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::Awake() {
    Selectable::Awake();
    // Fits the starting value to the range without telling listeners.
    Set(m_value, false);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable())
        FollowPointer(data.position);
}

void Slider::FollowPointer(const glm::vec2& screenPoint) {
    // The track is the area the handle (or fill) moves in: its parent, else the slider itself.
    const RectTransform* track = &RectTransform::Of(gameObject());
    if (handleRect && handleRect->parentRect())
        track = handleRect->parentRect();
    else if (fillRect && fillRect->parentRect())
        track = fillRect->parentRect();
    const Rect area = track->rect();
    const int axis = horizontal() ? 0 : 1;
    if (area.size[axis] <= 0.0f)
        return;
    // A track starting at -100 and 200 wide, pressed at local 50, gives 150 / 200 = 0.75, or 0.25
    // when reversed.
    float t = (track->ScreenToLocal(screenPoint)[axis] - area.min[axis]) / area.size[axis];
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        if (reversed())
            fill->anchorMin[axis] = 1.0f - t;
        else
            fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1.0f - t : t;
    }
}

} // namespace Engine::UI
