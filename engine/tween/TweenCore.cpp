/*
 * Moves a timeline through its delay and loops and turns each position into an Evaluate call on
 * the derived class. Advance and Complete both go through Goto, which clamps the position, runs
 * Startup once the delay is over, plays out loops finished on the way and fires the callbacks.
 * Callbacks may kill the tween, so Goto tests m_killed again before going on. m_reachedEnd tells
 * Advance when to kill.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

void TweenCore::SetEase(Ease ease, float overshoot) {
    m_ease = ease;
    m_overshoot = overshoot;
    // EasedProgress prefers a curve whenever one is set, so a leftover curve would hide the new
    // ease.
    m_curve = nullptr;
}

void TweenCore::SetEase(EaseCurve curve) { m_curve = std::move(curve); }

void TweenCore::SetDelay(float seconds) { m_delay = std::max(0.0f, seconds); }

void TweenCore::SetLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? -1 : std::max(1, loops);
    m_loopType = type;
}

void TweenCore::SetTarget(Object* target) {
    m_hasTarget = target != nullptr;
    m_target = target;
    const auto* component = dynamic_cast<const Component*>(target);
    // A component is watched through its owner; for an Object that is neither, this is null and
    // TargetLost has no parents to walk.
    m_targetObject = component ? &component->gameObject() : dynamic_cast<const GameObject*>(target);
}

double TweenCore::totalDuration() const {
    // An endless tween with zero-length loops is excluded here and lasts just its delay.
    if (m_loops < 0 && loopDuration() > 0.0f)
        return std::numeric_limits<double>::infinity();
    return m_delay + static_cast<double>(loopDuration()) * std::max(1, m_loops);
}

float TweenCore::EasedProgress(float linear) const {
    if (m_curve)
        return m_curve(std::clamp(linear, 0.0f, 1.0f));
    return Easing::Evaluate(m_ease, linear, m_overshoot);
}

bool TweenCore::TargetLost() const {
    if (!m_hasTarget)
        return false;
    // Must come before the parent walk: m_targetObject is a raw pointer, valid only while the
    // target is.
    if (!m_target || m_target->isDestroying())
        return true;
    // Destroying an object takes its children and components along at the end of the frame.
    for (const GameObject* object = m_targetObject; object; object = object->parentObject())
        if (object->isDestroying())
            return true;
    return false;
}

void TweenCore::Fire(const Callback& callback) const {
    if (callback)
        callback();
}

void TweenCore::Advance(float deltaTime) {
    Goto(m_elapsed + deltaTime, true);
    if (!m_killed && m_reachedEnd)
        FinishKill();
}

void TweenCore::Goto(double position, bool fireCallbacks) {
    if (m_killed)
        return;
    if (TargetLost()) {
        KillQuietly();
        return;
    }
    const double total = totalDuration();
    position = std::clamp(position, 0.0, total);
    const double previous = m_elapsed;
    m_elapsed = position;

    if (position < m_delay) {
        // A sequence rewinding into our delay puts the value back where we began.
        if (m_started && previous > position)
            ApplyLoop(0, 0.0, false);
        m_reachedEnd = false;
        return;
    }
    if (!m_started) {
        // Set before Startup and OnStart, so a Goto made from either cannot start the tween twice.
        m_started = true;
        if (!Startup()) {
            KillQuietly();
            return;
        }
        if (fireCallbacks)
            Fire(m_onStart);
        if (m_killed)
            return;
    }

    const double duration = loopDuration();
    if (duration > 0.0) {
        const double played = position - m_delay;
        // Holds the exact end inside the last loop: with three 2-second loops, 6 / 2 gives 3,
        // which is cut to loop 2 and played at its full 2 seconds.
        const std::int64_t lastLoop = m_loops < 0 ? std::numeric_limits<std::int64_t>::max() : m_loops - 1;
        auto loopAt = [&](double at) { return std::min(static_cast<std::int64_t>(at / duration), lastLoop); };
        const std::int64_t toLoop = loopAt(played);
        // Loops finished on the way end exactly at their end state (a long frame may finish several).
        for (std::int64_t loop = loopAt(std::max(0.0, previous - m_delay)); loop < toLoop; ++loop) {
            // With 2-second loops and no delay, going from 1.5 to 5 ends loops 0 and 1 here, then
            // applies loop 2 at 1.0. Moving backwards skips this.
            ApplyLoop(loop, duration, fireCallbacks);
            if (fireCallbacks)
                Fire(m_onStepComplete);
            if (m_killed)
                return;
        }
        ApplyLoop(toLoop, played - static_cast<double>(toLoop) * duration, fireCallbacks);
    } else {
        ApplyLoop(0, 0.0, fireCallbacks); // an instant tween: its only state is its end
    }
    if (m_killed)
        return;
    if (fireCallbacks)
        Fire(m_onUpdate);
    if (m_killed)
        return;

    const bool atEnd = position >= total;
    if (atEnd && !m_reachedEnd) {
        m_reachedEnd = true;
        if (fireCallbacks) {
            // The catch-up above stops before the final loop, so that loop's step is announced
            // here, ahead of OnComplete.
            Fire(m_onStepComplete);
            if (!m_killed)
                Fire(m_onComplete);
        }
    } else if (!atEnd) {
        m_reachedEnd = false;
    }
}

void TweenCore::ApplyLoop(std::int64_t loopIndex, double positionInLoop, bool fireCallbacks) {
    const double duration = loopDuration();
    positionInLoop = std::clamp(positionInLoop, 0.0, duration);
    const bool backwards = m_loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    Evaluate(backwards ? duration - positionInLoop : positionInLoop, loopIndex, fireCallbacks);
}

void TweenCore::Complete() {
    if (m_killed)
        return;
    if (m_loops < 0) {
        // Looping forever has no end: finish the loop being played.
        const double duration = loopDuration();
        const double played = std::max(0.0, m_elapsed - m_delay);
        // With delay 1 and 2-second loops, 4.5 elapsed means 3.5 played, so 2 loops and an end at
        // 5. The cap keeps the cast within int.
        m_loops = duration > 0.0 ? static_cast<int>(std::min(played / duration, 1e9)) + 1 : 1;
    }
    // Moves silently, so of this tween's own callbacks only OnComplete and OnKill fire, even if it
    // had not started.
    Goto(totalDuration(), false);
    if (m_killed)
        return;
    m_reachedEnd = true;
    Fire(m_onComplete);
    FinishKill();
}

void TweenCore::Kill(bool complete) {
    if (complete)
        Complete();
    else
        FinishKill();
}

void TweenCore::FinishKill() {
    if (m_killed)
        return;
    // Set before OnKilled and OnKill, so a Kill from inside either returns at once.
    m_killed = true;
    OnKilled();
    Fire(m_onKill);
}

void TweenCore::KillQuietly() {
    if (m_killed)
        return;
    m_killed = true;
    OnKilled();
}

} // namespace Engine
