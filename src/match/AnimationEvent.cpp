#include "match/AnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace Zibbet {

void AnimationEvent::Awake() {
    if (auto* animator = GetComponent<Engine::Animator>())
        animator->onAnimationEvent.Add(this, &AnimationEvent::OnAnimationEvent);
}

void AnimationEvent::OnDestroy() {
    if (auto* animator = GetComponent<Engine::Animator>())
        animator->onAnimationEvent.Remove(this, &AnimationEvent::OnAnimationEvent);
}

void AnimationEvent::OnAnimationEvent(const Engine::AnimationEventKey& key) {
    if (key.function == FUNCTION)
        TriggerEngineEvent(key.intParameter);
}

void AnimationEvent::TriggerEngineEvent(int index) {
    if (index < 0 || index >= static_cast<int>(EngineEvents.size())) {
        Engine::Log::Warning("AnimationEvent - " + gameObject().name() + " has no event list " + std::to_string(index));
        return;
    }
    EngineEvents[static_cast<std::size_t>(index)].Invoke();
}

} // namespace Zibbet
