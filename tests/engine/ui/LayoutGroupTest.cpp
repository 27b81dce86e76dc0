/*
 * Checks where row, column and grid layouts put the children of one container. A test adds equal
 * items, sets the layout's fields, calls Arrange() or runs a frame, and compares the items' screen
 * rectangles, whose y grows upward, with numbers worked out by hand.
 */
#include "UITestScene.h"

#include "engine/ui/GridLayout.h"
#include "engine/ui/LinearLayout.h"

using namespace Engine;
using namespace Engine::UI;

// A 1000 × 600 container centred on the reference screen: its own space runs -500..500, -300..300,
// and on the screen x 121..1121, y 1044..1644.
class LayoutGroupTest : public UITestScene {
protected:
    GameObject* container = nullptr;
    std::vector<RectTransform*> items;

    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        container = &GameObject::Create("container", &canvas.transform());
        Place(*container, glm::vec2(0.5f), glm::vec2(0.5f), {}, {1000, 600});
    }
    void AddItems(int count, glm::vec2 size) {
        for (int i = 0; i < count; ++i)
            items.push_back(&Place(GameObject::Create("item", &container->transform()), {}, {}, {}, size));
    }
    static Rect Screen(const RectTransform* rect) { return rect->screenBounds(); }
};

TEST_F(LayoutGroupTest, RowsAndColumnsLineChildrenUpInOrder) {
    struct Case {
        LinearLayout::Axis axis;
        TextAnchor alignment;
        glm::vec2 firstMin, secondMin; // on the screen
    };
    // Upper left: x = 121 + 10 = 131 and y = 1644 - 10 - 50 = 1584; the next item is 100 + 20
    // further right, or 50 + 20 lower. Centred, the row is 220 wide and starts 110 left of 621. At
    // the lower edge the last item of a column rests on 1044 + 10 = 1054.
    const Case cases[] = {
        // 100 × 50 items, 20 apart, inside a padding of 10.
        {LinearLayout::Axis::Horizontal, TextAnchor::UpperLeft, {131, 1584}, {251, 1584}},
        {LinearLayout::Axis::Horizontal, TextAnchor::MiddleCenter, {621 - 110, 1319}, {621 + 10, 1319}},
        {LinearLayout::Axis::Horizontal, TextAnchor::LowerRight, {1111 - 220, 1054}, {1111 - 100, 1054}},
        {LinearLayout::Axis::Vertical, TextAnchor::UpperLeft, {131, 1584}, {131, 1514}},
        {LinearLayout::Axis::Vertical, TextAnchor::LowerCenter, {571, 1054 + 70}, {571, 1054}},
    };
    AddItems(2, {100, 50});
    auto& layout = container->AddComponent<LinearLayout>();
    layout.spacing = 20;
    layout.padding = glm::vec4(10);
    for (const Case& c : cases) {
        layout.axis = c.axis;
        layout.childAlignment = c.alignment;
        layout.Arrange();
        EXPECT_EQ(Screen(items[0]), (Rect{c.firstMin, {100, 50}})) << static_cast<int>(c.alignment);
        EXPECT_EQ(Screen(items[1]), (Rect{c.secondMin, {100, 50}})) << static_cast<int>(c.alignment);
    }

    layout.axis = LinearLayout::Axis::Horizontal;
    layout.childAlignment = TextAnchor::UpperLeft;
    layout.stretchCrossAxis = true;
    items[0]->gameObject().SetActive(false); // hidden children leave no gap
    // No Arrange() call here: the frame itself has to bring the layout up to date. The remaining
    // item takes the first place and the full height inside the padding, 600 - 20 = 580.
    runner.StepFrames(1);
    EXPECT_EQ(Screen(items[1]), (Rect{{131, 1054}, {100, 580}}));
}

TEST_F(LayoutGroupTest, GridsFillRowsFromTheTopLeft) {
    AddItems(5, {10, 10});
    auto& grid = container->AddComponent<GridLayout>();
    grid.cellSize = {200, 100};
    grid.spacing = {50, 20};
    // Asked before columns is set, so the count comes from the width: 4 × 200 + 3 × 50 = 950 fits,
    // a fifth cell would need 1200.
    EXPECT_EQ(grid.columnCount(5), 4) << "four 200-wide cells with 50 between fit in 1000";
    grid.columns = 3;
    grid.Arrange();
    EXPECT_EQ(Screen(items[0]), (Rect{{121, 1544}, {200, 100}}));
    EXPECT_EQ(Screen(items[2]), (Rect{{621, 1544}, {200, 100}}));
    EXPECT_EQ(Screen(items[3]), (Rect{{121, 1424}, {200, 100}})) << "the fourth starts the second row";

    // Two rows of 100 with 20 between make the 220. The block's top is 1344 + 110 = 1454, so the
    // first cell starts at y = 1354; item 4 is one column right and one row down, at 271 + 250 and
    // 1354 - 120.
    grid.childAlignment = TextAnchor::MiddleCenter; // the 700 × 220 block centred
    grid.Arrange();
    EXPECT_EQ(Screen(items[0]), (Rect{{271, 1354}, {200, 100}}));
    EXPECT_EQ(Screen(items[4]), (Rect{{521, 1234}, {200, 100}}));
}
