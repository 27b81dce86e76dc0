/*
 * Drives the window ad presenter through a real UI without a window, using virtual frames and
 * made-up touches. Present starts an advertisement and stores its outcome, Frames advances the
 * world and then the presenter, and Finger feeds one touch phase through a frame of its own.
 */
#include "publisher/mediation/sdk/WindowAdPresenter.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Engine;

namespace {

// The test advertisement on a real UI: it counts down, ends watched when the time is up, and a
// tap on its close button ends it early without a reward.
class WindowAdPresenterTest : public ::testing::Test {
protected:
    // Declared before the runner and the UI because both are built from it.
    World world;
    HeadlessRunner runner{world};
    UI::UISystem& ui = world.GetSystem<UI::UISystem>();
    std::vector<Touch> nextFrame;
    Moxitune::WindowAdPresenter presenter;
    // Empty while the advertisement runs, then true if watched or false if closed early.
    std::optional<bool> result;

    WindowAdPresenterTest() {
        Screen::SetSize(540, 1170);
        // The exchange empties the queue as it is read, so each touch is seen in one frame only.
        ui.SetPointerSource([this] { return std::exchange(nextFrame, {}); });
    }

    void Present(double seconds) {
        presenter.Present({"REWARDED", "unit", "RewardedAd", seconds}, [this](bool watched) { result = watched; });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runner.StepFrames(1);
            presenter.Tick(world.time().unscaledTime);
        }
    }
    void Finger(TouchPhase phase, glm::vec2 at) {
        nextFrame.push_back(Touch{0, at, {}, phase});
        Frames(1);
    }
};

TEST_F(WindowAdPresenterTest, CountsDownAndEndsWatched) {
    Present(2.0);
    Frames(2);
    ASSERT_TRUE(presenter.IsPresenting());
    auto* countdown = GameObject::Find("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<UI::Text>()->text, "2");
    // With frames of 1/60 second, 63 frames make 1.05 seconds, and the 0.95 left shows as 1,
    // rounded up. The 60 after that pass the 2-second mark.
    Frames(61);
    EXPECT_EQ(countdown->GetComponent<UI::Text>()->text, "1");
    EXPECT_FALSE(result.has_value());
    Frames(60);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(presenter.IsPresenting());
    Frames(1);
    EXPECT_EQ(GameObject::Find("TestAdvertisement"), nullptr) << "the overlay is gone";
}

TEST_F(WindowAdPresenterTest, TappingCloseEndsEarlyWithoutReward) {
    Present(5.0);
    Frames(1);
    auto* close = GameObject::Find("CloseAdButton");
    ASSERT_NE(close, nullptr);
    // Taken from the button's bounds on screen after a frame has run, so the tap follows the
    // layout.
    const glm::vec2 centre = UI::RectTransform::Of(*close).screenBounds().center();
    Finger(TouchPhase::Began, {30, 30}); // the veil swallows touches elsewhere
    Finger(TouchPhase::Ended, {30, 30});
    EXPECT_FALSE(result.has_value());
    Finger(TouchPhase::Began, centre);
    Finger(TouchPhase::Ended, centre);
    EXPECT_EQ(result, std::optional<bool>(false));
    Frames(1);
    EXPECT_EQ(GameObject::Find("TestAdvertisement"), nullptr);
}

} // namespace
