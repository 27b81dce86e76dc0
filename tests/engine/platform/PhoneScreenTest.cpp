// A desktop window standing for a phone: where the phone's screen is drawn, and how window
// positions become the phone's pixels.
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/PhoneScreen.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// Checks how a phone's screen is placed inside a desktop window and how positions in that window
// become phone pixels. The first tests use plain values: a Letterbox is built from the phone, the
// drawable and the window units, and its viewport and mapped points are compared with worked
// numbers. PhoneWindowTest then runs the same path with a real offscreen window, where the phone
// is applied before the window opens, and clicks raised through SdlEvents reach InputSystem on the
// next stepped frame. Window positions count y down from the top, while viewports and phone pixels
// count it up from the bottom. The Screen settings are static, so the fixture resets them after
// each test.
struct WindowCase {
    glm::ivec2 units;    // window size in window units
    glm::ivec2 drawable; // its pixels (HiDPI doubles them)
};

// Both phones are close to 0.462 wide per unit of height, and so are both windows, so the drawn
// phone nearly fills each window. The second window has two pixels per unit, which shows up any
// mix of units and pixels.
const glm::ivec2 PHONES[] = {{1242, 2688}, {1080, 2340}};
const WindowCase WINDOWS[] = {{{424, 918}, {424, 918}}, {{283, 612}, {566, 1224}}};

// Fractions of the window that fall on the phone when the window has the phone's shape.
TEST(LetterboxTest, AWindowOfThePhonesShapeMapsFractionsToTheSameFractionsOfThePhone) {
    const glm::vec2 fractions[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.25f, 0.8f}, {1.0f, 1.0f}};
    for (const glm::ivec2 phone : PHONES)
        for (const WindowCase& window : WINDOWS) {
            const Letterbox box(phone, window.drawable, window.units);
            const glm::ivec4 view = box.viewport();
            EXPECT_LE(view.z, window.drawable.x);
            EXPECT_LE(view.w, window.drawable.y);
            // The viewport is made of whole pixels, so its shape can miss the phone's by a
            // rounding step. That is what the 0.005 allows for.
            EXPECT_NEAR(static_cast<float>(view.z) / view.w, static_cast<float>(phone.x) / phone.y, 0.005f);
            // The viewport's y is the gap below the picture, so the gap above it is the drawable's
            // height minus that y and the picture's height. Multiplying by units over drawable
            // then turns pixels into window units, which halves them for the 283 x 612 window.
            for (const glm::vec2 fraction : fractions) {
                // From the top left of the drawn phone, in window units.
                const glm::vec2 origin = glm::vec2(view.x, window.drawable.y - view.y - view.w) * glm::vec2(window.units) /
                                         glm::vec2(window.drawable);
                const glm::vec2 size = glm::vec2(view.z, view.w) * glm::vec2(window.units) / glm::vec2(window.drawable);
                const glm::vec2 point = origin + fraction * size;
                const glm::vec2 pixel = box.ToScreen(point);
                EXPECT_NEAR(pixel.x, fraction.x * phone.x, 0.5f) << phone.x << " in " << window.units.x;
                // The fraction runs down from the top and the phone's y runs up, so a fraction of
                // 0.8 lands at 0.2 of the phone's height.
                EXPECT_NEAR(pixel.y, (1.0f - fraction.y) * phone.y, 0.5f) << phone.x << " in " << window.units.x;
            }
        }
}

TEST(LetterboxTest, AWiderWindowHasBarsBesideThePhoneAndATallerOneAboveAndBelow) {
    const Letterbox wide({1242, 2688}, {1000, 1000}, {1000, 1000});
    // The height is the limit: 1000 * 1242 / 2688 is about 462 pixels of width, and the 538 left
    // over make two bars of 269.
    EXPECT_EQ(wide.viewport(), glm::ivec4(269, 0, 462, 1000));
    EXPECT_FALSE(wide.Contains({100, 500})) << "the left bar";
    EXPECT_TRUE(wide.Contains({500, 500}));
    EXPECT_EQ(wide.ToScreen({500, 500}), glm::vec2(621, 1344)) << "the middle of the window is the middle of the phone";
    // Here x = 100 lies left of the picture, which starts at 269, so it is held at 0, and y = 0 is
    // the window's top, which is the phone's 2688.
    EXPECT_EQ(wide.ToScreen({100, 0}), glm::vec2(0, 2688)) << "a bar position goes to the nearest edge";

    const Letterbox tall({1242, 2688}, {621, 2000}, {621, 2000});
    // Now the width is the limit: 621 is half of 1242, so the height is 1344, and (2000 - 1344) /
    // 2 leaves 328 below and above.
    EXPECT_EQ(tall.viewport(), glm::ivec4(0, 328, 621, 1344));
    EXPECT_FALSE(tall.Contains({300, 100}));
    EXPECT_EQ(tall.ToScreen({310.5f, 1000}), glm::vec2(621, 1344));
}

TEST(LetterboxTest, DegenerateSizesStayUsable) {
    const Letterbox box({0, -5}, {0, 0}, {0, 0});
    // Zero and negative sizes end as a viewport of one pixel, so the mapping has no zero to divide
    // by and its results stay finite.
    EXPECT_EQ(box.viewport(), glm::ivec4(0, 0, 1, 1));
    const glm::vec2 pixel = box.ToScreen({3, 3});
    EXPECT_TRUE(std::isfinite(pixel.x) && std::isfinite(pixel.y));
}

TEST(PhoneScreenTest, ParsesSizesAndRefusesAnythingElse) {
    EXPECT_EQ(PhoneScreen::ParseSize("1080x2340"), glm::ivec2(1080, 2340));
    EXPECT_EQ(PhoneScreen::ParseSize("1170X2532"), glm::ivec2(1170, 2532));
    // The whole text has to be two plain positive numbers around one x. Leading or trailing
    // spaces, signs, exponents and a third number are refused, as are a zero side and one as large
    // as 99999.
    for (const char* bad : {"", "1080", "x2340", "1080x", "0x100", "-5x100", "100x100x3", "1e3x100", " 100x100",
                            "100x99999", "axb", "100x100 "})
        EXPECT_FALSE(PhoneScreen::ParseSize(bad).has_value()) << bad;
}

TEST(PhoneScreenTest, TallPhonesKeepTheNotchAndHomeBarOutOfTheSafeArea) {
    // The area is x, y, width, height: 102 pixels are kept free at the bottom and 2688 - 102 -
    // 2460 = 126 at the top.
    EXPECT_EQ(PhoneScreen{}.safeArea(), glm::vec4(0, 102, 1242, 2460));
    const glm::vec4 android = PhoneScreen{glm::ivec2(1080, 2340)}.safeArea();
    EXPECT_GT(android.y, 0.0f);
    EXPECT_LT(android.y + android.w, 2340.0f);
    EXPECT_EQ(PhoneScreen{glm::ivec2(1536, 2048)}.safeArea(), glm::vec4(0, 0, 1536, 2048)) << "a tablet has neither";
}

TEST(WindowFitTest, TheWindowTakesAComfortableShareOfTheDisplayAndNeverMore) {
    struct Case {
        glm::ivec2 display;
        float aspect;
        glm::ivec2 window;
    };
    const float phone = 1242.0f / 2688.0f;
    // The upright cases take 85% of the display's height, so 1080 gives 918, and the width follows
    // from the shape: 918 * 0.462 is 424. Sideways, 85% of the width 1280 is 1088, which makes the
    // height 503, and 503 at that shape rounds to 1089.
    const Case cases[] = {
        {{1920, 1080}, phone, {424, 918}},
        {{1280, 720}, phone, {283, 612}},
        {{1280, 1024}, 1080.0f / 2340.0f, {402, 870}},
        {{1280, 720}, 2688.0f / 1242.0f, {1089, 503}}, // a phone held sideways: the width limits it
    };
    for (const Case& c : cases) {
        const glm::ivec2 size = Window::FitSize(c.display, c.aspect);
        EXPECT_EQ(size, c.window) << c.display.x << " x " << c.display.y;
        EXPECT_LE(size.y, c.display.y);
        EXPECT_LE(size.x, c.display.x);
    }
    // No width can be worked out from a NaN shape, so both sides become 85% of the shorter display
    // side: 600 * 0.85 = 510.
    EXPECT_EQ(Window::FitSize({800, 600}, std::nanf("")), glm::ivec2(510, 510)) << "a broken shape is a square";
}

// The window shows the phone; its own size changes nothing the game sees, and clicks arrive in the
// phone's pixels.
class PhoneWindowTest : public ::testing::Test {
protected:
    // The world goes before the window, the reverse of Open. The fixed size, safe area and size
    // belong to Screen itself and would otherwise carry over into the next test.
    void TearDown() override {
        world.reset();
        window.reset();
        Screen::SetFixedSize(0, 0);
        Screen::SetSafeArea(glm::vec4(0.0f));
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }
    void Open(int width, int height) {
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.width = width;
        options.height = height;
        window = Window::Create(options);
        ASSERT_NE(window, nullptr);
        world = std::make_unique<World>();
    }
    // Hands the event straight to the listeners instead of SDL's queue, so no event pump is needed
    // and the position arrives exactly as given.
    static void Click(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so the position has to be written to the member that matches the
        // type. The left button mask marks the motion as a drag.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SdlEvents::OnEvent().Invoke(event);
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
};

TEST_F(PhoneWindowTest, TheGameSeesThePhoneWhateverTheWindowsSize) {
    PhoneScreen{}.Apply();
    Open(270, 585);
    EXPECT_EQ(Screen::width(), 1242);
    EXPECT_EQ(Screen::height(), 2688);
    SDL_SetWindowSize(window->handle(), 400, 300);
    // No runner handles window events in this test, so the new size has to be picked up by hand.
    window->RefreshSize();
    EXPECT_EQ(Screen::width(), 1242) << "resizing the window only rescales the picture";
    ASSERT_TRUE(Screen::letterbox().has_value());
    // At 400 x 300 the height is the limit, so the picture is 300 pixels high with bars at its
    // sides.
    EXPECT_EQ(Screen::letterbox()->viewport().w, 300);
    EXPECT_EQ(Screen::safeArea(), glm::vec4(0, 102, 1242, 2460));
}

TEST_F(PhoneWindowTest, ClicksArriveInThePhonesPixelsAndPressesOnTheBarsAreNoTouch) {
    PhoneScreen{}.Apply();
    Open(500, 600); // bars left and right of a 277 x 600 phone
    auto& input = world->GetSystem<InputSystem>();
    HeadlessRunner runner(*world);

    Click(SDL_MOUSEBUTTONDOWN, 250, 480); // a fifth of the height above the bottom, in the middle
    runner.StepFrames(1);
    ASSERT_EQ(input.touches().size(), 1u);
    // One window unit covers 1242 / 277, about 4.5 phone pixels, so a half unit of rounding in the
    // bar already moves x by more than 2.
    EXPECT_NEAR(input.touches()[0].position.x, 621.0f, 3.0f);
    EXPECT_NEAR(input.touches()[0].position.y, 0.2f * 2688.0f, 1.0f);
    Click(SDL_MOUSEMOTION, 250, 360);
    Click(SDL_MOUSEBUTTONUP, 250, 360);
    runner.StepFrames(1);
    ASSERT_EQ(input.touches().size(), 1u);
    // The drag and the release fall in the same frame and are reported as one ended touch at the
    // last position, 1 - 360 / 600 = 0.4 of the height.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_NEAR(input.touches()[0].position.y, 0.4f * 2688.0f, 1.0f) << "a fifth of the window is a fifth of the phone";
    // One more frame lets the ended touch leave the list, which must be empty for the check after
    // the bar press.
    runner.StepFrames(1);

    Click(SDL_MOUSEBUTTONDOWN, 20, 300); // on the left bar
    runner.StepFrames(1);
    EXPECT_TRUE(input.touches().empty());
    // The release has no press that counted before it, so it must not produce an ended touch
    // either.
    Click(SDL_MOUSEBUTTONUP, 20, 300);
    runner.StepFrames(2);
    EXPECT_TRUE(input.touches().empty());
}

} // namespace
