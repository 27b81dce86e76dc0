// Animation events reach the authored event lists of their object.
#include "match/AnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

// Runs a one-second clip on an object that carries both the animator and the relay, and checks
// that an event's number is the zero-based index of the list it calls.
TEST(AnimationEventTest, AnEventOfTheClipCallsTheListItNumbers) {
    Engine::World world;
    auto& object = Engine::GameObject::Create("Banner");
    auto& animator = object.AddComponent<Engine::Animator>();
    Engine::AnimationClip clip{"Show", 1.0f, false};
    // Only the first event can call a list: 1 picks the second of the two lists, 5 is out of
    // range, and the last names another function, so its 0 must not reach list 0.
    clip.Event(0.5f, Zibbet::AnimationEvent::FUNCTION, 1).Event(0.8f, Zibbet::AnimationEvent::FUNCTION, 5).Event(0.9f, "Other", 0);
    animator.AddState("Show", clip);
    auto& relay = object.AddComponent<Zibbet::AnimationEvent>();
    std::vector<int> calls;
    relay.EngineEvents.resize(2);
    const Engine::Subscription first = relay.EngineEvents[0].Add([&] { calls.push_back(0); });
    const Engine::Subscription second = relay.EngineEvents[1].Add([&] { calls.push_back(1); });
    animator.Advance(1.0f); // the fifth list does not exist: a warning, nothing called
    EXPECT_EQ(calls, std::vector<int>{1});
    relay.TriggerEngineEvent(0);
    relay.TriggerEngineEvent(-1);
    EXPECT_EQ(calls, (std::vector<int>{1, 0}));
}

} // namespace
