/*
 * Checks which graphic a touch hits, which control reacts to it, and what is drawn in the same
 * situation. Tests build a small scene, then either ask Raycast directly through HitName or send
 * touches with Tap, Finger or nextFrame and read the names that button handlers appended to
 * clicks. Hit order, canvas groups and masks come first, then the press, release and click
 * sequence, including lost fingers, throwing handlers and destroyed buttons.
 */
#include "UITestScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <optional>
#include <stdexcept>

using namespace Engine;
using namespace Engine::UI;

class PointerRoutingTest : public UITestScene {
protected:
    std::vector<std::string> clicks;
    // Declared after clicks, so the subscriptions are destroyed before the list their handlers
    // append to.
    std::vector<Engine::Subscription> clickListeners;

    // The handler holds its own copy of the name, since the argument may be a temporary, and it
    // reaches clicks through the fixture. Two clicks on one button therefore add its name twice.
    Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 position = {}, glm::vec2 size = {400, 200}) {
        Button& button = MakeBox<Button>(name, parent, position, size);
        clickListeners.push_back(button.OnClicked.Add([this, name] { clicks.push_back(name); }));
        return button;
    }
    // Turns a miss into an empty string, so a test can compare names without checking for null.
    std::string HitName(glm::vec2 at) const {
        Graphic* hit = ui.Raycast(at);
        return hit ? hit->name() : "";
    }
};

TEST_F(PointerRoutingTest, LaterSiblingsAreOnTopAndInactiveOnesAreNot) {
    Canvas& canvas = MakeCanvas();
    MakeButton("below", canvas.gameObject());
    Button& above = MakeButton("above", canvas.gameObject(), {100, 0});

    EXPECT_EQ(HitName(Centre()), "above");
    // The upper button is shifted by 100 and reaches from -100 to 300 around the centre, the lower
    // one from -200 to 200. At -150 only the lower one is left.
    EXPECT_EQ(HitName(Centre() + glm::vec2(-150, 0)), "below") << "where only the lower one is";
    Tap(Centre());
    EXPECT_EQ(clicks, std::vector<std::string>{"above"});

    above.gameObject().SetActive(false);
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
    // Six indices are the two triangles of a single quad, the lower button's image.
    EXPECT_TRUE(ui.BuildFrame().batches.size() == 1 && ui.BuildFrame().indices.size() == 6)
        << "the inactive button draws nothing";

    above.gameObject().SetActive(true);
    above.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitName(Centre()), "below") << "a graphic that is not a raycast target lets touches through";
}

TEST_F(PointerRoutingTest, CanvasesStackBySortOrderThenByAge) {
    Canvas& front = MakeCanvas("front", 5);
    Canvas& back = MakeCanvas("back", 0);
    MakeBox("back panel", back.gameObject(), {}, {600, 600});
    MakeBox("front panel", front.gameObject(), {}, {600, 600});
    EXPECT_EQ(HitName(Centre()), "front panel");

    front.sortOrder = 0; // equal orders: the canvas enabled later is on top
    EXPECT_EQ(HitName(Centre()), "back panel");
    // Switching the canvas off and on makes it the one enabled last, which puts it on top although
    // it was created first.
    front.gameObject().SetActive(false);
    front.gameObject().SetActive(true);
    EXPECT_EQ(HitName(Centre()), "front panel");
}

TEST_F(PointerRoutingTest, CanvasGroupRules) {
    struct Case {
        const char* what;
        bool interactable;
        bool blocksRaycasts;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"a normal group changes nothing", true, true, {"top"}},
        {"a non-interactable group swallows the touch: nothing reacts", false, true, {}},
        {"a group that does not block lets the touch reach what is below", true, false, {"bottom"}},
        {"neither blocking nor interactable: still reaches what is below", false, false, {"bottom"}},
    };
    // Each case gets a canvas of its own with the same two buttons, one above the other, of which
    // only the upper is inside the group.
    for (const Case& c : cases) {
        clicks.clear();
        Canvas& canvas = MakeCanvas();
        MakeButton("bottom", canvas.gameObject());
        auto& overlay = GameObject::Create("overlay", &canvas.transform());
        RectTransform::Of(overlay).Stretch();
        auto& group = overlay.AddComponent<CanvasGroup>();
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocksRaycasts;
        Button& top = MakeButton("top", overlay);

        // Only the interactable flag decides this. blocksRaycasts changes where the touch goes,
        // not the state of the button, so the third case expects true although the top button gets
        // no click.
        EXPECT_EQ(top.IsInteractable(), c.interactable) << c.what;
        Tap(Centre());
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Removed at once, so that the buttons of this case are gone before the next case taps the
        // same spot.
        world.DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(PointerRoutingTest, NestedGroupsCombineUnlessTheyIgnoreTheirParents) {
    Canvas& canvas = MakeCanvas();
    auto& outer = canvas.gameObject().AddComponent<CanvasGroup>();
    outer.interactable = false;
    outer.alpha = 0.5f;
    auto& inner = GameObject::Create("inner", &canvas.transform());
    RectTransform::Of(inner).Stretch();
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    Button& button = MakeButton("button", inner);

    EXPECT_FALSE(button.IsInteractable());
    // Alphas of nested groups multiply, 0.5 × 0.5 = 0.25, while a single non-interactable group on
    // the way up is enough to disable the button.
    EXPECT_FLOAT_EQ(CanvasGroup::Evaluate(button.gameObject()).alpha, 0.25f);
    EXPECT_FLOAT_EQ(ui.BuildFrame().vertices.front().color.a, 0.25f * button.colors.disabled.a)
        << "group alpha fades what is drawn, over the disabled tint";

    // The outer group now drops out completely: its alpha no longer counts, which leaves 0.5, and
    // neither does its interactable = false.
    innerGroup.ignoreParentGroups = true;
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::Evaluate(button.gameObject()).alpha, 0.5f);
    Tap(Centre());
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(PointerRoutingTest, InvisibleGroupsStillTakeTouchesButDrawNothing) {
    Canvas& canvas = MakeCanvas();
    MakeButton("bottom", canvas.gameObject());
    Button& blocker = MakeButton("blocker", canvas.gameObject());
    // Alpha only affects drawing. The blocker is the later sibling and its group still blocks
    // raycasts, so it takes the tap unseen.
    blocker.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    EXPECT_EQ(ui.BuildFrame().indices.size(), 6u) << "only the bottom button is drawn";
    Tap(Centre());
    EXPECT_EQ(clicks, std::vector<std::string>{"blocker"});
}

TEST_F(PointerRoutingTest, TouchesOnChildGraphicsGoToTheControlTheyBelongTo) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas.gameObject());
    MakeBox("icon", button.gameObject(), {}, {100, 100});
    auto& label = GameObject::Create("label", &button.transform());
    RectTransform::Of(label).Stretch();
    label.AddComponent<Text>().text = "PLAY";

    EXPECT_EQ(HitName(Centre()), "icon");
    // At 150 the point is outside the icon, which ends at 50, but inside the button, which ends at
    // 200. The label is stretched over that point too and is passed over.
    EXPECT_EQ(HitName(Centre() + glm::vec2(150, 0)), "button") << "labels are not touch targets";
    // The hit graphic is the icon, which has no button of its own, so the click has to travel up
    // to the parent.
    Tap(Centre());
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(PointerRoutingTest, MasksClipTouchesToTheirRectangle) {
    Canvas& canvas = MakeCanvas();
    Image& window = MakeBox("window", canvas.gameObject(), {}, {200, 200});
    window.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    MakeButton("wide content", window.gameObject(), {}, {1000, 100});

    EXPECT_EQ(HitName(Centre()), "wide content");
    // The content reaches 500 to each side and would be hit at 300, but the window ends at 100.
    EXPECT_EQ(HitName(Centre() + glm::vec2(300, 0)), "") << "outside the mask the content is not there";
    const UIFrame frame = ui.BuildFrame();
    ASSERT_EQ(frame.batches.size(), 1u) << "the hidden mask graphic is not drawn";
    EXPECT_TRUE(frame.batches[0].clipped);
    // The clip is the window's rectangle on the screen, as minimum and size: 621 - 100 = 521 and
    // 1344 - 100 = 1244.
    EXPECT_EQ(frame.batches[0].clip, (Rect{{521, 1244}, {200, 200}}));
}

TEST_F(PointerRoutingTest, ButtonPressSequence) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas.gameObject());
    // Without a fade the tint has its final value at once; otherwise the comparisons below would
    // see a colour on its way.
    button.colors.fadeDuration = 0.0f;
    std::vector<std::string> events;
    auto pressed = button.OnPressed.Add([&] { events.push_back("pressed"); });
    auto released = button.OnReleased.Add([&] { events.push_back("released"); });
    auto clicked = button.OnClicked.Add([&] { events.push_back("clicked"); });

    Finger(TouchPhase::Began, Centre());
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.GetComponent<Image>()->tint, button.colors.pressed);
    // A move of 50 stays inside the button, whose half width is 200, so it does not cost the
    // click. The move of 600 further down leaves it.
    Finger(TouchPhase::Moved, Centre() + glm::vec2(50, 0));
    Finger(TouchPhase::Ended, Centre() + glm::vec2(50, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released", "clicked"}));
    EXPECT_EQ(button.GetComponent<Image>()->tint, button.colors.normal);

    events.clear(); // released away from the button: no click
    Finger(TouchPhase::Began, Centre());
    Finger(TouchPhase::Moved, Centre() + glm::vec2(600, 0));
    Finger(TouchPhase::Ended, Centre() + glm::vec2(600, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released"}));

    events.clear(); // cancelled by the system, or a finger that vanished: no click
    Finger(TouchPhase::Began, Centre());
    Finger(TouchPhase::Canceled, Centre());
    Finger(TouchPhase::Began, Centre());
    // This frame has no entry for the finger that went down just before. The press must still end
    // with a release, or the button would stay pressed.
    runner.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released", "pressed", "released"}));

    events.clear(); // not interactable: no event at all, and the disabled tint
    button.interactable = false;
    Tap(Centre());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(button.GetComponent<Image>()->tint, button.colors.disabled);
}

TEST_F(PointerRoutingTest, ButtonsPressedByTwoFingersClickOnce) {
    Canvas& canvas = MakeCanvas();
    MakeButton("left", canvas.gameObject(), {-300, 0});
    MakeButton("right", canvas.gameObject(), {300, 0});
    const glm::vec2 left = Centre() + glm::vec2(-300, 0);
    const glm::vec2 right = Centre() + glm::vec2(300, 0);
    // Sends both fingers in the same frame, which single touches cannot do. Finger 1 stays on the
    // left button and finger 2 on the right; an empty second means that finger 2 is not on the
    // screen.
    auto frame = [&](TouchPhase first, std::optional<TouchPhase> second) {
        nextFrame.push_back({1, left, {}, first});
        if (second)
            nextFrame.push_back({2, right, {}, *second});
        runner.StepFrames(1);
    };
    frame(TouchPhase::Began, std::nullopt);
    frame(TouchPhase::Stationary, TouchPhase::Began);
    // Lifting finger 2 may click only the button it pressed. Finger 1 is reported as stationary
    // and keeps its own press until the last frame.
    frame(TouchPhase::Stationary, TouchPhase::Ended);
    EXPECT_EQ(clicks, std::vector<std::string>{"right"}) << "finger 1 is still down";
    frame(TouchPhase::Ended, std::nullopt);
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
}

TEST_F(PointerRoutingTest, AFailingListenerIsLoggedAndTheFrameGoesOn) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas.gameObject());
    auto failing = button.OnClicked.Add([] { throw std::runtime_error("boom"); });
    // Has to exist before the tap, because the error is logged while the click is being handled.
    LogCapture log;
    Tap(Centre());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "UI - click handler of 'button' failed: boom"));
    // The second tap shows that the exception left neither the button nor the touch handling
    // stuck: the handler from MakeButton has run once for each tap.
    Tap(Centre());
    EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));
}

TEST_F(PointerRoutingTest, AButtonDestroyedWhilePressedIsForgotten) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas.gameObject());
    Finger(TouchPhase::Began, Centre());
    // The press is still open when its button goes away. The next frame runs without it, and the
    // late end of the touch must neither click nor reach the destroyed object.
    Destroy(button.gameObject());
    runner.StepFrames(1);
    Finger(TouchPhase::Ended, Centre());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui.Raycast(Centre()), nullptr);
}
