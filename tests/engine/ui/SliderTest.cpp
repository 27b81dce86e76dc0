/*
 * Drives a slider with simulated touches and checks its value, its notifications and the placement
 * of its fill and handle. The fixture builds a horizontal track and records each notified value,
 * so tests can tell a change that notifies from one that doesn't. Touches go through the UI system
 * a frame at a time, while the setters are called directly.
 */
#include "support/TestListeners.h"
#include "UITestScene.h"

#include "engine/ui/Slider.h"

using namespace Engine;
using namespace Engine::UI;

class SliderTest : public UITestScene {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;

    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        ConstructionScope scope;
        // Centred on a 1242 × 2688 screen, 1000 units wide: the track runs from x = 621 - 500 =
        // 121 to 1121, which is what Along relies on.
        slider = &MakeBox<Slider>("volume", canvas.gameObject(), {}, {1000, 80});
        auto& area = GameObject::Create("fill area", &slider->transform());
        RectTransform::Of(area).Stretch();
        fill = &RectTransform::Of(GameObject::Create("fill", &area.transform()));
        // With no size of its own, the fill is exactly as wide as the span between its anchors.
        fill->sizeDelta = {0, 0};
        auto& handleArea = GameObject::Create("handle area", &slider->transform());
        RectTransform::Of(handleArea).Stretch();
        handle = &RectTransform::Of(GameObject::Create("handle", &handleArea.transform()));
        handle->sizeDelta = {60, 0};
        slider->fillRect = fill;
        slider->handleRect = handle;
        TestSupport::KeepForTest(slider->OnValueChanged.Add([this](float value) { values.push_back(value); }));
    }
    // The screen point at this fraction along the track.
    static glm::vec2 Along(float t) { return {121.0f + 1000.0f * t, 1344.0f}; }
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    Finger(TouchPhase::Began, Along(0.25f));
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Finger(TouchPhase::Moved, Along(0.252f)); // sliders follow even the smallest move
    EXPECT_NEAR(slider->value(), 0.252f, 1e-4f);
    Finger(TouchPhase::Moved, Along(0.75f) + glm::vec2(0, 400)); // off the slider vertically still drags
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Finger(TouchPhase::Moved, Along(1.4f));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Finger(TouchPhase::Ended, Along(1.4f));
    // One notification for each of 0.25, 0.252, 0.75 and 1.0. The release at the same point adds
    // none.
    ASSERT_EQ(values.size(), 4u);

    EXPECT_NEAR(fill->screenBounds().max().x, Along(1.0f).x, 0.01f);
    EXPECT_NEAR(handle->screenBounds().center().x, Along(1.0f).x, 0.01f);
    // The fill and handle move at once, without a frame, while the recorded list stays at four.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_NEAR(fill->screenBounds().width(), 500.0f, 0.01f);
    EXPECT_NEAR(handle->screenBounds().center().x, Along(0.5f).x, 0.01f);
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(SliderTest, RangesDirectionsAndWholeNumbers) {
    struct Case {
        Slider::Direction direction;
        float min, max;
        bool whole;
        float pressedAt; // fraction along the track from its left
        float value;
    };
    // Whole numbers round: 0.26 of 0..10 is 2.6, giving 3. Right to left counts from the other
    // end, so 0.2 becomes 0.8.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0, 10, true, 0.26f, 3.0f},
        {Slider::Direction::LeftToRight, -80, 0, false, 0.5f, -40.0f},
        {Slider::Direction::RightToLeft, 0, 1, false, 0.2f, 0.8f},
        {Slider::Direction::LeftToRight, 5, 5, false, 0.9f, 5.0f}, // an empty range stays put
    };
    // One slider serves all rows, so each tap must also replace a value left over from the
    // previous range, such as 3 before -80..0.
    for (const Case& c : cases) {
        slider->direction = c.direction;
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        Tap(Along(c.pressedAt));
        EXPECT_NEAR(slider->value(), c.value, 1e-3f) << c.min << ".." << c.max << " at " << c.pressedAt;
    }
    // This relies on the empty range being the last row of the table.
    EXPECT_NEAR(fill->screenBounds().width(), 0.0f, 0.01f) << "an empty range shows no fill";
}

TEST_F(SliderTest, NonInteractableSlidersIgnoreTouchesAndValuesAreClamped) {
    slider->interactable = false;
    Tap(Along(0.5f));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(values.empty());
    // Being non-interactable blocks touches only; setting the value from code still works and
    // notifies.
    slider->SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // NaN compares false with everything, so an ordinary clamp would let it through. Here it ends
    // at 0.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f}));
}
