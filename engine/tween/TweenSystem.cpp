/*
 * Holds the world's tweens in one list and advances the playing ones each frame by scaled or
 * unscaled time. A kill only marks a tween; it stays listed until RemoveFinished runs, which
 * m_ticking holds off during the tick so that indices stay valid. The bulk kills walk a copy of
 * the list, since callbacks may change it.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <exception>

namespace Engine {

TweenSystem& TweenSystem::Current() { return World::Current().GetSystem<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (tween)
        m_tweens.push_back(std::move(tween));
}

void TweenSystem::OnAfterRoutines() {
    const TimeState& time = World::Current().time();
    // By index and up to today's count: callbacks may add tweens, which wait for the next frame.
    const std::size_t count = m_tweens.size();
    m_ticking = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the tween, not its slot, so it survives a callback's Add reallocating the
        // vector.
        TweenCore& tween = *m_tweens[i];
        if (tween.isPlaying() && !tween.isInSequence())
            Tick(tween, time.deltaTime, time.unscaledDeltaTime);
    }
    m_ticking = false;
    RemoveFinished();
}

void TweenSystem::Tick(TweenCore& tween, float scaledDelta, float unscaledDelta) {
    // Catching per tween lets the rest of the list still tick after one callback throws.
    try {
        tween.Advance(tween.isUnscaled() ? unscaledDelta : scaledDelta);
    } catch (const std::exception& error) {
        Log::Error(std::string("A tween callback failed and the tween was killed: ") + error.what());
        tween.KillQuietly();
    } catch (...) {
        Log::Error("A tween callback failed and the tween was killed");
        tween.KillQuietly();
    }
}

void TweenSystem::RemoveFinished() {
    if (m_ticking)
        return;
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->isActive() || tween->isInSequence(); });
}

// Killed tweens stay in the list until the next OnAfterRoutines or KillAll. A tween already killed
// by an earlier one's callback is not counted.
int TweenSystem::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    // Copy: a kill callback may start or kill other tweens.
    const auto tweens = m_tweens;
    for (const auto& tween : tweens)
        if (tween->isActive() && !tween->isInSequence() && tween->IsTarget(&target)) {
            tween->Kill(complete);
            ++killed;
        }
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    const auto tweens = m_tweens;
    for (const auto& tween : tweens)
        if (!tween->isInSequence())
            tween->Kill(complete);
    // Does nothing when called from a callback during the tick; the end of the tick then cleans
    // up.
    RemoveFinished();
}

std::size_t TweenSystem::activeCount() const {
    std::size_t active = 0;
    for (const auto& tween : m_tweens)
        if (tween->isActive() && !tween->isInSequence())
            ++active;
    return active;
}

} // namespace Engine
