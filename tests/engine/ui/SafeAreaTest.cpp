/*
 * Checks that a stretched object with a SafeArea component turns the screen's safe area into
 * anchor fractions, and does so again after the area or the screen size changes.
 */
#include "UITestScene.h"

#include "engine/ui/SafeArea.h"

using namespace Engine;
using namespace Engine::UI;

class SafeAreaTest : public UITestScene {};

TEST_F(SafeAreaTest, AnchorsCoverTheSafeAreaAndFollowItsChanges) {
    Canvas& canvas = MakeCanvas();
    auto& object = GameObject::Create("safe", &canvas.transform());
    RectTransform::Of(object).Stretch();
    object.AddComponent<SafeArea>();
    RectTransform& rect = RectTransform::Of(object);
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.0f)) << "no notch: the whole screen";
    EXPECT_EQ(rect.anchorMax, glm::vec2(1.0f));

    // The values are x, y, width and height, so the top edge is 102 + 2460 = 2562.
    Screen::SetSafeArea({0, 102, 1242, 2460}); // a notch at the top, a home bar at the bottom
    runner.StepFrames(1);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, 102.0f / 2688.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 2562.0f / 2688.0f);
    const Rect bounds = rect.screenBounds();
    EXPECT_NEAR(bounds.min.y, 102.0f, 0.01f);
    EXPECT_NEAR(bounds.max().y, 2562.0f, 0.01f);

    // Halving everything leaves the fractions as they were: 51 / 1344 equals 102 / 2688.
    Screen::SetSize(621, 1344); // the window shrinks: the same area in the new pixels
    Screen::SetSafeArea({0, 51, 621, 1230});
    runner.StepFrames(1);
    EXPECT_NEAR(rect.screenBounds().min.y, 51.0f, 0.01f);
    EXPECT_NEAR(rect.screenBounds().max().y, 1281.0f, 0.01f);
}
