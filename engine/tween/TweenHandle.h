#pragma once

#include "engine/tween/TweenCore.h"

#include <memory>

namespace Engine {

// The fluent, weak face of a running tween, shared by Tween and Sequence. Once the tween is killed
// (or finished) the handle reads as inactive and every call on it does nothing, so a handle kept
// in a field never needs checking before use.
template <class Self>
class TweenHandle {
public:
    using Callback = TweenCore::Callback;

    Self& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) {
        return With([&](TweenCore& core) { core.SetEase(ease, overshoot); });
    }
    Self& SetEase(EaseCurve curve) { return With([&](TweenCore& core) { core.SetEase(std::move(curve)); }); }
    Self& SetDelay(float seconds) { return With([&](TweenCore& core) { core.SetDelay(seconds); }); }
    // -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](TweenCore& core) { core.SetLoops(loops, type); });
    }
    // true: runs on unscaled time, so it keeps going while the game is slowed down or paused.
    Self& SetUpdate(bool ignoreTimeScale) { return With([&](TweenCore& core) { core.SetUnscaled(ignoreTimeScale); }); }
    // The end value is an amount added to the start (for rotations: applied after it).
    Self& SetRelative(bool relative = true) { return With([&](TweenCore& core) { core.SetRelative(relative); }); }
    // Dies quietly with target (see TweenCore::SetTarget); also what KillTarget finds it by.
    Self& SetTarget(Object& target) { return With([&](TweenCore& core) { core.SetTarget(&target); }); }

    Self& OnStart(Callback callback) { return With([&](TweenCore& core) { core.OnStart(std::move(callback)); }); }
    Self& OnUpdate(Callback callback) { return With([&](TweenCore& core) { core.OnUpdate(std::move(callback)); }); }
    Self& OnStepComplete(Callback callback) {
        return With([&](TweenCore& core) { core.OnStepComplete(std::move(callback)); });
    }
    Self& OnComplete(Callback callback) { return With([&](TweenCore& core) { core.OnComplete(std::move(callback)); }); }
    Self& OnKill(Callback callback) { return With([&](TweenCore& core) { core.OnKill(std::move(callback)); }); }

    Self& Pause() { return With([](TweenCore& core) { core.Pause(); }); }
    Self& Play() { return With([](TweenCore& core) { core.Play(); }); }
    Self& TogglePause() {
        return With([](TweenCore& core) { core.isPaused() ? core.Play() : core.Pause(); });
    }
    // complete: jump to the end and call OnComplete first.
    void Kill(bool complete = false) { With([&](TweenCore& core) { core.Kill(complete); }); }
    void Complete() { With([](TweenCore& core) { core.Complete(); }); }

    bool IsActive() const {
        auto core = m_core.lock();
        return core && core->isActive();
    }
    bool IsPlaying() const {
        auto core = m_core.lock();
        return core && core->isPlaying();
    }
    // Seconds since the tween began (delay and loops included); 0 once inactive.
    float Elapsed() const {
        auto core = m_core.lock();
        return core && core->isActive() ? static_cast<float>(core->elapsed()) : 0.0f;
    }
    // One loop, without the delay.
    float Duration() const {
        auto core = m_core.lock();
        return core ? core->loopDuration() : 0.0f;
    }

    std::shared_ptr<TweenCore> Lock() const { return m_core.lock(); }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : m_core(std::move(core)) {}

    template <class F>
    Self& With(F&& change) {
        if (auto core = m_core.lock(); core && core->isActive())
            change(*core);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<TweenCore> m_core;
};

} // namespace Engine
