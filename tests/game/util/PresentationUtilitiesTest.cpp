// The small presentation components authored scenes carry, on a real world's clock and input.
#include "support/TestListeners.h"
#include "util/AutoAnimateColor.h"
#include "util/AutoMoveGameObject.h"
#include "util/OnEnableDisableHelper.h"
#include "util/SafeArea.h"
#include "util/ShakeDetector.h"
#include "util/TextResizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Puts small components on objects in a live world, steps the world's clock and reads back the
// transforms, colours, anchors and counters they change. The runner is built from the world, so
// the world has to be declared before it. Some tests wait for absolute values of Time::time(),
// which relies on the clock starting at zero for each test's world. Screen size, by contrast, is
// set through static calls and does not belong to the world.
class PresentationUtilitiesTest : public ::testing::Test {
protected:
    World world;
    HeadlessRunner runner{world};
};

TEST_F(PresentationUtilitiesTest, AutoMoveRestartsEveryDelayPlusDurationShowingTheFirstPoseMeanwhile) {
    auto& object = GameObject::Create("Mover");
    // Kept inactive while the component is added and filled in, so that it is first enabled with
    // its target, poses and timings in place.
    object.SetActive(false);
    auto& mover = object.AddComponent<AutoMoveGameObject>();
    mover.m_target = &object.transform();
    mover.m_localPoses = {{0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.0f}};
    mover.m_delay = 1.0f;
    mover.m_duration = 0.5f;
    object.SetActive(true);
    auto y = [&] { return object.transform().localPosition().y; };
    for (int pass = 0; pass < 3; ++pass) {
        // One pass lasts 1.0 s of delay plus 0.5 s of glide. Pass 2 thus starts at 3.0 and glides
        // from 4.0 to 4.5, and the samples at 3.9, 4.25 and 4.45 fall in the delay, at the middle
        // and near the end.
        const double start = 1.5 * pass;
        runner.RunUntil([&] { return Time::time() >= start + 0.9; }, 5.0);
        EXPECT_FLOAT_EQ(y(), 0.0f) << "the first pose during the delay of pass " << pass;
        runner.RunUntil([&] { return Time::time() >= start + 1.25; }, 5.0);
        // The glide covers 10 units in 0.5 s, about 20 a second, so 0.7 allows some 35 ms for the
        // runner stopping on the first frame past the wanted time.
        EXPECT_NEAR(y(), 5.0f, 0.7f) << "halfway through the glide of pass " << pass;
        runner.RunUntil([&] { return Time::time() >= start + 1.45; }, 5.0);
        EXPECT_GT(y(), 8.0f);
    }
    object.SetActive(false);
    const float frozen = y();
    runner.RunFor(1.0);
    EXPECT_FLOAT_EQ(y(), frozen) << "disabled, it pauses";
}

TEST_F(PresentationUtilitiesTest, AnUprightPhoneAlwaysGetsTheSmallSize) {
    auto& object = GameObject::Create("Label");
    auto& text = object.AddComponent<UI::Text>();
    TextResizer resizer{{&text}, 70, 44};
    // The switch lies at a width to height ratio of 1.5: 1499x1000 gives 1.499 and stays small,
    // 1500x1000 gives exactly 1.5 and gets the large size. Being wider than tall is not enough.
    const std::pair<glm::ivec2, float> cases[] = {
        {{540, 1170}, 44.0f}, {{1080, 2340}, 44.0f}, {{1170, 540}, 70.0f}, {{1499, 1000}, 44.0f}, {{1500, 1000}, 70.0f}};
    for (auto [size, expected] : cases) {
        Screen::SetSize(size.x, size.y);
        resizer.Resize();
        EXPECT_FLOAT_EQ(text.fontSize, expected) << size.x << "x" << size.y;
    }
    // The size would otherwise carry over into tests that run later in the same process.
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}

TEST_F(PresentationUtilitiesTest, SafeAreaCoversTheWholeScreenWithoutNotches) {
    Screen::SetSize(540, 1170);
    Screen::SetSafeArea(glm::vec4(0.0f));
    auto& root = GameObject::Create("Canvas");
    root.AddComponent<UI::Canvas>();
    auto& object = GameObject::Create("Safe", &root.transform());
    auto& rect = UI::RectTransform::Of(object);
    object.AddComponent<SafeArea>();
    // No frame has been stepped yet, so the anchors must be set as soon as the component is added.
    // An all-zero safe area counts as the whole screen, not as an empty one.
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rect.anchorMax, glm::vec2(1.0f));
    Screen::SetSafeArea({0.0f, 60.0f, 540.0f, 1050.0f});
    runner.StepFrames(1);
    // The safe area is given as x, y, width and height, so the upper anchor comes from 60 + 1050 =
    // 1110 of 1170 pixels. One frame is enough for the component to notice the change.
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 60.0f / 1170.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1110.0f / 1170.0f);
    Screen::SetSafeArea(glm::vec4(0.0f));
}

TEST_F(PresentationUtilitiesTest, AShakeLetsItSnowAndClosesTheSeasonalPopup) {
    auto& snow = GameObject::Create("Snow").AddComponent<ParticleSystem>();
    // With play on awake the snow could start by itself, and the check after the shake would prove
    // nothing.
    snow.playOnAwake = false;
    auto& popup = GameObject::Create("ChristmasPopup");
    auto& detector = GameObject::Create("Detector").AddComponent<ShakeDetector>();
    detector.snowParticle = &snow;
    detector.christmasPopup = &popup;
    runner.StepFrames(5);
    EXPECT_FALSE(snow.isPlaying()) << "resting: 1 g";
    EXPECT_TRUE(popup.activeSelf());
    InputScript shake;
    shake.Shake(0, 3);
    world.GetSystem<InputSystem>().Play(shake);
    runner.StepFrames(3);
    EXPECT_TRUE(snow.isPlaying());
    EXPECT_FALSE(popup.activeSelf());
}

TEST_F(PresentationUtilitiesTest, TheEnableListWaitsHalfASecondAndTheDisableListNot) {
    auto& object = GameObject::Create("Relay");
    object.SetActive(false);
    auto& relay = object.AddComponent<OnEnableDisableHelper>();
    int enabled = 0, disabled = 0;
    TestSupport::KeepForTest(relay.onEnableEvent.Add([&] { ++enabled; }));
    TestSupport::KeepForTest(relay.onDisableEvent.Add([&] { ++disabled; }));
    object.SetActive(true);
    // Samples at 0.4 s and then at 0.6 s, on either side of the half second.
    runner.RunFor(0.4);
    EXPECT_EQ(enabled, 0);
    runner.RunFor(0.2);
    EXPECT_EQ(enabled, 1);
    object.SetActive(false);
    // No frame runs between the deactivation and this check, so the disable event has to fire
    // inside SetActive itself.
    EXPECT_EQ(disabled, 1);
}

TEST_F(PresentationUtilitiesTest, AutoAnimateColorMixesByTheClampedCurve) {
    auto& object = GameObject::Create("Glow");
    auto& image = object.AddComponent<UI::Image>();
    auto& pulse = object.AddComponent<AutoAnimateColor>();
    pulse.img = &image;
    pulse.colors = {glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f)};
    pulse.speed = 2.0f;
    pulse.curve = [](float x) { return x - 0.5f; }; // clamped below 0 and above 1
    runner.RunUntil([] { return Time::time() >= 0.5; }, 2.0);
    // Worked out from the time actually reached, since the runner may stop slightly past 0.5. At
    // exactly 0.5 s it is 0.5 * 2 - 0.5 = 0.5, which gives red 0.5 and green 0.25. A second later
    // the curve yields about 2.5, which is clamped to the second colour.
    const float t = std::clamp(static_cast<float>(Time::time()) * 2.0f - 0.5f, 0.0f, 1.0f);
    EXPECT_NEAR(image.color.r, t, 0.05f);
    EXPECT_NEAR(image.color.g, t * 0.5f, 0.03f);
    runner.RunFor(1.0);
    EXPECT_FLOAT_EQ(image.color.r, 1.0f);
}

} // namespace
