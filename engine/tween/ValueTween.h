#pragma once

#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

// From wherever the value is when the tween starts to an end value (or, relative, by an amount).
template <class T>
class ValueTween : public PropertyTween<T> {
public:
    using typename PropertyTween<T>::Getter;
    using typename PropertyTween<T>::Setter;

    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : PropertyTween<T>(std::move(getter), std::move(setter), duration), m_end(end), m_to(end) {}

private:
    void OnStartKnown() override { m_to = this->isRelative() ? TweenValue::Offset(this->start(), m_end) : m_end; }
    T ValueAt(float progress) const override {
        return progress == 1.0f ? m_to : TweenValue::Lerp(this->start(), m_to, progress);
    }

    T m_end;
    T m_to;
};

} // namespace Engine
