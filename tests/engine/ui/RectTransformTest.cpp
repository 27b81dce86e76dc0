/*
 * Checks where rectangles land on screen, working from anchors, pivot, position and size through
 * the canvas scale down to pixels. A table of layouts is placed once and measured on two screen
 * sizes. The later tests change a parent, a rotation or the offsets and compare the resulting
 * bounds with hand-computed ones. The last test calls the scale formula directly, with no scene.
 * Coordinates run from the bottom-left corner with y upwards.
 */
#include "UITestScene.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// The first row of fields is in canvas units. The two expected rectangles are a minimum corner and
// a size in screen pixels.
struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    Rect onReference; // 1242 × 2688, one pixel per unit
    Rect onShortScreen; // 621 × 1000 matching width: half a pixel per unit, canvas 1242 × 2000 units
};

// Along an axis whose anchors differ, size is added to the anchored span. The bottom bar spans
// 1242 units, so its width is 1242 - 80 = 1162, and its centred pivot at 621 puts the left edge at
// 621 - 581 = 40.
const LayoutCase LAYOUTS[] = {
    {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {{521, 1294}, {200, 100}}, {{260.5f, 475}, {100, 50}}},
    {"top-left corner, pivot on its corner", {0, 1}, {0, 1}, {0, 1}, {40, -60}, {300, 120},
     {{40, 2508}, {300, 120}}, {{20, 910}, {150, 60}}},
    {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-80, 150},
     {{40, 100}, {1162, 150}}, {{20, 50}, {581, 75}}},
    {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200},
     {{50, 100}, {1142, 2488}}, {{25, 50}, {571, 900}}},
    {"right edge, pivot top-right", {1, 0.5f}, {1, 0.5f}, {1, 1}, {-10, 0}, {100, 40},
     {{1132, 1304}, {100, 40}}, {{566, 480}, {50, 20}}},
};

// The tolerance is a hundredth of a pixel, and the label tells which table row or step failed.
void ExpectRect(const Rect& expected, const Rect& actual, const char* what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 0.01f) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 0.01f) << what;
}

} // namespace

class RectTransformTest : public UITestScene {};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceRectanglesOnTwoScreens) {
    Canvas& canvas = MakeCanvas();
    // Matching width alone makes the short screen scale by 621 / 1242 = 0.5. Any share of height
    // would bring in 1000 / 2688 and spoil the table's second column.
    canvas.matchWidthOrHeight = 0.0f;
    // Filled in table order, so index i pairs a rectangle with its row in both loops below.
    std::vector<RectTransform*> rects;
    for (const LayoutCase& layout : LAYOUTS)
        rects.push_back(&Place(GameObject::Create(layout.what, &canvas.transform()), layout.anchorMin, layout.anchorMax,
                               layout.position, layout.size, layout.pivot));

    for (std::size_t i = 0; i < std::size(LAYOUTS); ++i)
        ExpectRect(LAYOUTS[i].onReference, rects[i]->screenBounds(), LAYOUTS[i].what);

    // No frame is stepped after the resize, so the scale and the bounds must already reflect the
    // new screen when they are read.
    Screen::SetSize(621, 1000);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    for (std::size_t i = 0; i < std::size(LAYOUTS); ++i)
        ExpectRect(LAYOUTS[i].onShortScreen, rects[i]->screenBounds(), LAYOUTS[i].what);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParent) {
    Canvas& canvas = MakeCanvas();
    auto& panel = GameObject::Create("panel", &canvas.transform());
    RectTransform& panelRect = Place(panel, {0, 1}, {0, 1}, {40, -60}, {300, 120}, {0, 1});
    auto& badge = GameObject::Create("badge", &panel.transform());
    Place(badge, {1, 0}, {1, 0}, {0, 0}, {20, 20}); // centred on the panel's bottom-right corner
    RectTransform& badgeRect = RectTransform::Of(badge);

    // The panel spans x 40..340 and y 2508..2628, so its bottom-right corner is (340, 2508) and
    // the badge reaches 10 units to each side of it.
    ExpectRect({{330, 2498}, {20, 20}}, badgeRect.screenBounds(), "badge");
    panelRect.anchoredPosition.x += 100; // moving the parent moves the child with it
    panelRect.sizeDelta.x = 400;         // so does resizing the edge it hangs on
    // The left edge is now at 140 and the width is 400, so the corner is at 540 and the badge
    // starts at 530.
    ExpectRect({{530, 2498}, {20, 20}}, badgeRect.screenBounds(), "badge after the panel moved");
    panelRect.scale = {2.0f, 2.0f}; // the parent scales about its top-left pivot
    // The panel now spans x 140..940 and y 2388..2628; the badge doubles around its bottom-right corner.
    ExpectRect({{920, 2368}, {40, 40}}, badgeRect.screenBounds(), "badge of a scaled panel");
}

TEST_F(RectTransformTest, RotationTurnsAboutThePivotAndHitTestsFollow) {
    Canvas& canvas = MakeCanvas();
    auto& bar = GameObject::Create("bar", &canvas.transform());
    RectTransform& rect = Place(bar, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {400, 100});
    rect.rotation = 90.0f;
    // A quarter turn about the centre (621, 1344) swaps the extents: 50 to each side and 200 up
    // and down.
    ExpectRect({{571, 1144}, {100, 400}}, rect.screenBounds(), "bar turned upright");
    EXPECT_TRUE(rect.ContainsScreenPoint(Centre() + glm::vec2(0, 190)));
    EXPECT_FALSE(rect.ContainsScreenPoint(Centre() + glm::vec2(190, 0))) << "inside the unturned bar only";
    // Straight up on the screen comes back as positive local x, which fixes the sense of rotation
    // as counter-clockwise.
    EXPECT_NEAR(rect.ScreenToLocal(Centre() + glm::vec2(0, 150)).x, 150.0f, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsAreTheCornersFromTheAnchors) {
    Canvas& canvas = MakeCanvas();
    // The uneven pivot matters here: offsets describe corners, so they must read back unchanged
    // wherever the pivot lies.
    RectTransform& rect = Place(GameObject::Create("inset", &canvas.transform()), {0, 0}, {1, 1}, {}, {}, {0.25f, 0.5f});
    rect.SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-30, -40));
    ExpectRect({{10, 20}, {1242 - 40, 2688 - 60}}, rect.screenBounds(), "inset");
}

// At match 0.5 a screen twice as wide as the reference but equally high gives the square root of 2
// × 1, about 1.414, where an arithmetic mean would give 1.5.
TEST(CanvasScale, BlendsWidthAndHeightRatiosGeometrically) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1242, 2688}, 0.5f, 1.0f},   {{621, 1344}, 0.5f, 0.5f},  {{2484, 2688}, 0.0f, 2.0f},
        {{2484, 2688}, 1.0f, 1.0f},   {{2484, 2688}, 0.5f, std::sqrt(2.0f)},
        {{540, 1170}, 0.0f, 540.0f / 1242.0f}, {{540, 1170}, 1.0f, 1170.0f / 2688.0f},
        {{0, 1170}, 0.5f, 1.0f}, // a screen that has no size yet draws at one pixel per unit
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Canvas::REFERENCE_RESOLUTION, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}
