#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

enum class LoopType {
    Restart, // every loop plays from the start again
    Yoyo,    // every other loop plays backwards
};

// The timeline every tween and sequence shares: delay, loops, easing, pause, kill and callbacks.
// Game code holds it through the weak Tween / Sequence handles; the TweenSystem (or the sequence a
// tween was added to) owns it.
//
// Time runs as: delay (once) → loop 0 → loop 1 → ... Positions are seconds since the tween started,
// delay included. A tween moves to a position with Goto; what a position means for the animated
// value is up to the derived class (Evaluate).
class GameObject;

class TweenCore {
public:
    using Callback = std::function<void()>;

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings: take effect when the tween starts, so set them before the first frame ticks it.
    void SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    void SetEase(EaseCurve curve);
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type); // -1 loops forever; 0 is taken as 1
    void SetUnscaled(bool unscaled) { m_unscaled = unscaled; }
    void SetRelative(bool relative) { m_relative = relative; }
    // Binds the tween to an object: once that object is destroyed (or asked to be) the tween dies
    // quietly, without calling any of its callbacks (they are likely to point at what died).
    void SetTarget(Object* target);

    void OnStart(Callback callback) { m_onStart = std::move(callback); }
    void OnUpdate(Callback callback) { m_onUpdate = std::move(callback); }
    void OnStepComplete(Callback callback) { m_onStepComplete = std::move(callback); }
    void OnComplete(Callback callback) { m_onComplete = std::move(callback); }
    void OnKill(Callback callback) { m_onKill = std::move(callback); }

    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }
    // Jumps to the end (the end of the current loop when looping forever), calls OnComplete, then
    // kills. Callbacks placed inside a sequence are skipped on the way, so nothing fires twice.
    void Complete();
    void Kill(bool complete = false);

    bool isActive() const { return !m_killed; }
    bool isPaused() const { return m_paused; }
    bool isPlaying() const { return !m_killed && !m_paused; }
    bool isStarted() const { return m_started; }
    bool isUnscaled() const { return m_unscaled; }
    bool isInSequence() const { return m_inSequence; }
    bool IsTarget(const Object* target) const { return m_target && m_target.get() == target; }

    virtual float loopDuration() const = 0;
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    // Delay plus every loop; +infinity when looping forever.
    double totalDuration() const;
    double elapsed() const { return m_elapsed; }

    // Advances a stand-alone tween by a frame's delta; completes and kills it at the end.
    void Advance(float deltaTime);
    // Moves to a position (seconds since start, delay included), applying values and calling the
    // step, update and completion callbacks when fireCallbacks is set.
    void Goto(double position, bool fireCallbacks);

    // A sequence takes its children over: the system stops ticking them on their own.
    void AdoptIntoSequence() { m_inSequence = true; }
    // Dies without a callback (target gone, owner sequence killed, world shut down).
    void KillQuietly();

protected:
    TweenCore() = default;

    // Called once when the delay is over; false when the tween cannot run (it is then killed).
    virtual bool Startup() { return true; }
    // Applies the state at loopPosition (0..loopDuration, already reversed for backward yoyo loops)
    // of loop number loopIndex.
    virtual void Evaluate(double loopPosition, std::int64_t loopIndex, bool fireCallbacks) = 0;
    virtual void OnKilled() {}

    float EasedProgress(float linear) const;
    bool isRelative() const { return m_relative; }
    LoopType loopType() const { return m_loopType; }

private:
    bool TargetLost() const;
    void ApplyLoop(std::int64_t loopIndex, double positionInLoop, bool fireCallbacks);
    void Fire(const Callback& callback) const;
    void FinishKill();

    float m_delay = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::OutQuad;
    float m_overshoot = Easing::kDefaultOvershoot;
    EaseCurve m_curve;
    bool m_unscaled = false;
    bool m_relative = false;
    bool m_hasTarget = false;
    Ref<Object> m_target;
    const GameObject* m_targetObject = nullptr; // the target or its owner; valid while m_target is

    double m_elapsed = 0.0;
    bool m_started = false;
    bool m_reachedEnd = false;
    bool m_paused = false;
    bool m_killed = false;
    bool m_inSequence = false;

    Callback m_onStart;
    Callback m_onUpdate;
    Callback m_onStepComplete;
    Callback m_onComplete;
    Callback m_onKill;
};

} // namespace Engine
