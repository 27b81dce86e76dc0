#pragma once

#include "engine/tween/PropertyTween.h"

#include <cmath>
#include <numbers>

namespace Engine {

// Kicks the value away by `punch` and lets it swing back to its start with shrinking swings.
// vibrato is the number of swings; elasticity (0..1) how far each swing goes past the start on the
// way back (0: never past it). It ends exactly where it began.
template <class T>
class PunchTween : public PropertyTween<T> {
public:
    using typename PropertyTween<T>::Getter;
    using typename PropertyTween<T>::Setter;

    PunchTween(Getter getter, Setter setter, const T& punch, float duration, int vibrato, float elasticity)
        : PropertyTween<T>(std::move(getter), std::move(setter), duration), m_punch(punch),
          m_swings(static_cast<float>(vibrato > 0 ? vibrato : 1)),
          m_elasticity(elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity)) {
        this->SetEase(Ease::Linear); // the swing is the shape; easing time on top only blurs it
    }

private:
    T ValueAt(float progress) const override {
        if (progress >= 1.0f)
            return this->start();
        float swing = std::sin(std::numbers::pi_v<float> * m_swings * progress);
        if (swing < 0.0f)
            swing *= m_elasticity;
        return this->start() + m_punch * (swing * (1.0f - progress));
    }

    T m_punch;
    float m_swings;
    float m_elasticity;
};

} // namespace Engine
