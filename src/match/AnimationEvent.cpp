/*
 * Subscribes to the animator on its own object at Awake and passes the integer of each matching
 * event on as an index into EngineEvents. Without an animator, only direct calls to
 * TriggerEngineEvent have an effect.
 */
#include "match/AnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace Zibbet {

void AnimationEvent::Awake() {
    if (auto* animator = GetComponent<Engine::Animator>())
        m_animationEvents = animator->onAnimationEvent.Add([this](const Engine::AnimationEventKey& key) { OnAnimationEvent(key); });
}

void AnimationEvent::OnAnimationEvent(const Engine::AnimationEventKey& key) {
    if (key.function == FUNCTION)
        TriggerEngineEvent(key.intParameter);
}

void AnimationEvent::TriggerEngineEvent(int index) {
    // The index is authored data, so a negative or too large one is logged and ignored.
    if (index < 0 || index >= static_cast<int>(EngineEvents.size())) {
        Engine::Log::Warning("AnimationEvent - " + gameObject().name() + " has no event list " + std::to_string(index));
        return;
    }
    EngineEvents[static_cast<std::size_t>(index)].Invoke();
}

} // namespace Zibbet
