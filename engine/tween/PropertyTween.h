#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>

namespace Engine {

// A tween that drives one value through a getter and a setter. The getter is read once, when the
// delay is over, to learn where the value starts; the setter gets the value of every frame.
template <class T>
class PropertyTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    float loopDuration() const override { return m_duration; }

protected:
    PropertyTween(Getter getter, Setter setter, float duration)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_duration(duration > 0.0f ? duration : 0.0f) {}

    // The value at eased progress (0 at the start, 1 at the end; may overshoot).
    virtual T ValueAt(float progress) const = 0;
    virtual void OnStartKnown() {}
    const T& start() const { return m_start; }

private:
    bool Startup() override {
        if (!m_getter || !m_setter)
            return false;
        m_start = m_getter();
        m_getter = nullptr; // read once; let go of whatever it captured
        OnStartKnown();
        return true;
    }

    void Evaluate(double loopPosition, std::int64_t, bool) override {
        const float linear = m_duration > 0.0f ? static_cast<float>(loopPosition / m_duration) : 1.0f;
        m_setter(ValueAt(EasedProgress(linear)));
    }

    Getter m_getter;
    Setter m_setter;
    float m_duration;
    T m_start{};
};

} // namespace Engine
