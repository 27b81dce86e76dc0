#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Event.h"

#include <vector>

namespace Engine {
struct AnimationEventKey;
}

namespace Zibbet {

// A relay from animation events to authored event lists: an animation event named
// "TriggerEngineEvent" on the animator of this object calls the list its number picks.
class AnimationEvent : public Engine::Component {
public:
    static constexpr const char* FUNCTION = "TriggerEngineEvent";

    std::vector<Engine::Event<>> EngineEvents;

    void TriggerEngineEvent(int index);

    void Awake() override;

private:
    void OnAnimationEvent(const Engine::AnimationEventKey& key);

    Engine::Subscription m_animationEvents;
};

} // namespace Zibbet
