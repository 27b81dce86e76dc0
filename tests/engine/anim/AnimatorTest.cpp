// The animator: states of keyframe clips, triggers with conditions, blends and animation events.
#include "support/TestListeners.h"
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Sets up a figure whose arm rests at x 1. Idle has no tracks and loops; Raise lifts the arm from
// y 0 to 2 in one second, reports two events on the way and hands over to Idle. The trigger Up
// starts Raise with no blend, so expected heights are twice the clip time.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        root = &GameObject::Create("Figure");
        arm = &GameObject::Create("Arm", &root->transform());
        arm->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        animator = &root->AddComponent<Animator>();
        AnimationClip idle{"Idle", 1.0f, true};
        AnimationClip raise{"Raise", 1.0f, false};
        raise.Track("Arm", AnimatedProperty::Position, {{0.0f, {1.0f, 0.0f, 0.0f}}, {1.0f, {1.0f, 2.0f, 0.0f}}});
        raise.Event(0.5f, "Halfway", 7).Event(1.0f, "Done");
        // The tests count on the animator being in this state before any trigger is set.
        animator->AddState("Idle", idle);
        animator->AddState("Raise", raise, "Idle");
        animator->AddTransition("Up", "Raise", 0.0f);
        // The listener would end with the subscription Add returns, so that is kept until the test
        // is over.
        TestSupport::KeepForTest(animator->onAnimationEvent.Add([this](const AnimationEventKey& key) {
            events.push_back(key.function + ":" + std::to_string(key.intParameter));
        }));
    }
    float ArmY() const { return arm->transform().localPosition().y; }

    World world;
    HeadlessRunner runner{world};
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST(AnimationTrackTest, SamplesLinearlyAndHoldsAtTheEnds) {
    // From 1 at 0.5 s to 3 at 1.5 s: time 1.25 is three quarters of the way, giving 1 + 0.75 * 2 =
    // 2.5. Times 0 and 9 lie outside the keys and take the nearest one.
    AnimationTrack track{"", AnimatedProperty::Scale, {{0.5f, glm::vec3(1.0f)}, {1.5f, glm::vec3(3.0f)}}};
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}, {1.25f, 2.5f}, {9.0f, 3.0f}};
    for (auto [time, expected] : cases)
        EXPECT_FLOAT_EQ(track.Sample(time).x, expected) << time;
}

TEST_F(AnimatorTest, ATriggerPlaysItsStateWhichHandsOverToTheNextAtItsEnd) {
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Advance(0.3f);
    EXPECT_FLOAT_EQ(ArmY(), 0.0f);
    animator->SetTrigger("Up");
    // The trigger is taken up inside Advance, and the same 0.25 s already plays the new state: y =
    // 2 * 0.25 = 0.5.
    animator->Advance(0.25f);
    EXPECT_EQ(animator->currentState(), "Raise");
    EXPECT_FALSE(animator->IsTriggerSet("Up")) << "a trigger is used up";
    EXPECT_NEAR(ArmY(), 0.5f, 1e-4f);
    // The clip goes from 0.25 to 0.75 and so passes the event at 0.5.
    animator->Advance(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"Halfway:7"});
    // This step runs past the clip's end. The event at 1.0 still fires, and Idle takes over within
    // the same call. Done was given no number, so it reports 0.
    animator->Advance(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"Halfway:7", "Done:0"}));
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Advance(0.1f);
    EXPECT_FLOAT_EQ(ArmY(), 0.0f) << "a state that leaves the arm alone puts it back at rest";
}

TEST_F(AnimatorTest, RetriggeringRestartsAndChangesOfStateBlend) {
    animator->AddTransition("Rest", "Idle", 0.4f);
    animator->SetTrigger("Up");
    // A step of no length takes up the trigger without moving the clip, so the next 0.8 s count
    // from its start.
    animator->Advance(0.0f);
    animator->Advance(0.8f);
    EXPECT_NEAR(ArmY(), 1.6f, 1e-4f);
    animator->SetTrigger("Rest");
    // Half of the 0.4 s blend. The old pose is held at 1.6, which gives 0.8; had Raise played on
    // to y 2, the mix would be 1.
    animator->Advance(0.2f);
    EXPECT_NEAR(ArmY(), 0.8f, 1e-4f) << "halfway from 1.6 back to rest";
    // Makes 0.5 s in all, more than the blend takes, so only Idle's pose is left.
    animator->Advance(0.3f);
    EXPECT_FLOAT_EQ(ArmY(), 0.0f);
    animator->SetTrigger("Up");
    animator->Advance(0.5f);
    animator->SetTrigger("Up");
    animator->Advance(0.1f);
    // The first pass had reached 0.5 s. Starting over gives 2 * 0.1 = 0.2, where playing on would
    // give 1.2.
    EXPECT_NEAR(ArmY(), 0.2f, 1e-4f) << "the same trigger again starts the clip over";
    // The second pass stopped exactly at 0.5 s, so an event also fires when a step ends right on
    // its time.
    EXPECT_EQ(events, (std::vector<std::string>{"Halfway:7", "Halfway:7"})) << "one per pass, none at the restart";
}

TEST_F(AnimatorTest, BoolConditionsPickTheTransitionAndRebindGoesBackToRest) {
    AnimationClip left{"Left", 1.0f, false};
    // A single key holds its value for the whole clip.
    left.Track("Arm", AnimatedProperty::Position, {{0.0f, {-1.0f, 0.0f, 0.0f}}});
    animator->AddState("Left", left);
    // Two transitions share one trigger, and the value of the bool decides which of them is taken.
    animator->AddTransition("Play", "Left", 0.0f, "player", false);
    animator->AddTransition("Play", "Raise", 0.0f, "player", true);
    animator->SetBool("player", false);
    animator->SetTrigger("Play");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Left");
    EXPECT_FLOAT_EQ(arm->transform().localPosition().x, -1.0f);
    animator->SetBool("player", true);
    animator->SetTrigger("Play");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Raise");
    // Left pending with no Advance after it, so that Rebind has a trigger to drop as well as a
    // state and a pose.
    animator->SetTrigger("Up");
    animator->Rebind();
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Up"));
    // The arm is back at rest without another Advance.
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(AnimatorTest, UnknownStatesAreRefusedAndUIObjectsMoveTheirRectangles) {
    // No state of this name was added, so the trigger must leave the animator where it is.
    animator->AddTransition("Nowhere", "Missing");
    animator->SetTrigger("Nowhere");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle");

    auto& banner = GameObject::Create("Banner");
    // Starts away from the track's values, so the later check shows that the animator wrote the
    // rectangle's position.
    UI::RectTransform::Of(banner).anchoredPosition = {5.0f, 6.0f};
    auto& group = banner.AddComponent<UI::CanvasGroup>();
    auto& uiAnimator = banner.AddComponent<Animator>();
    AnimationClip show{"Show", 1.0f, true};
    // An empty path means the animator's own object, here the banner.
    show.Track("", AnimatedProperty::Position, {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {100.0f, 0.0f, 0.0f}}});
    show.Track("", AnimatedProperty::Alpha, {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(1.0f)}});
    show.Event(0.0f, "Loop");
    int loops = 0;
    TestSupport::KeepForTest(uiAnimator.onAnimationEvent.Add([&](const AnimationEventKey&) { ++loops; }));
    uiAnimator.AddState("Show", show);
    // The first step also fires the event at time 0, which makes the first of the three loops.
    uiAnimator.Advance(0.25f);
    EXPECT_FLOAT_EQ(UI::RectTransform::Of(banner).anchoredPosition.x, 25.0f);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    // The clip time goes from 0.25 to 2.25 and starts over at 1 and 2, firing the event twice
    // more. It ends a quarter into the loop again, so x is 25 as before.
    uiAnimator.Advance(2.0f);
    EXPECT_EQ(loops, 3) << "the start and two passes through the loop";
    EXPECT_FLOAT_EQ(UI::RectTransform::Of(banner).anchoredPosition.x, 25.0f);
}

TEST_F(AnimatorTest, TheFrameDrivesItOnGameTime) {
    animator->SetTrigger("Up");
    runner.RunFor(0.5);
    // One frame of 1/60 s moves the arm by about 0.033, so the tolerance allows for a frame or two
    // of difference in when the trigger is taken up.
    EXPECT_NEAR(ArmY(), 1.0f, 0.1f);
    EXPECT_EQ(events.size(), 1u);
}

} // namespace
