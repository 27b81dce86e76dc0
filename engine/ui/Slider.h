#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class RectTransform;

// A value between minValue and maxValue set by pressing and dragging along the slider. The fill
// rectangle is anchored to cover the value's share of its parent, the handle is anchored at it.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    Event<float> OnValueChanged;

    float value() const { return m_value; }
    void SetValue(float value);             // clamped (and rounded); notifies when it changes
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void Awake() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool usesDragThreshold() const override { return false; }

private:
    float Clean(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(const glm::vec2& screenPoint);
    void UpdateVisuals();
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float m_value = 0.0f;
};

} // namespace Engine::UI
