/*
 * Renders a small UI through OpenGL and checks the colours that come out. The fixture creates a
 * hidden window and a core 3.3 context, hands the context to the engine and shrinks the screen to
 * the window's size. The test then builds a panel with text and a masked window, draws one frame
 * and samples pixels. Sample points come from the objects' own screen bounds, so they follow the
 * canvas scale.
 */
#include "UITestScene.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <epoxy/gl.h>

using namespace Engine;
using namespace Engine::UI;

// Draws the UI for real into a GL context on SDL's offscreen driver and reads pixels back.
class UIRendererTest : public UITestScene {
protected:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 1170;

    // The order matters: the driver hint comes before video starts, the context attributes before
    // the window is created, and the context is current before the engine builds shaders in it.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("ui", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        SDL_GL_MakeCurrent(window, context);
        GraphicsDevice::OnContextCreated(false); // the engine's shaders build in this context
        Screen::SetSize(WIDTH, HEIGHT);
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, so the window or context may
    // still be null. Graphics resources are released while their context still exists.
    void TearDown() override {
        if (context) {
            ui.ReleaseGraphics();
            GraphicsDevice::OnContextLost();
            SDL_GL_DeleteContext(context);
        }
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void DrawFrame() {
        glViewport(0, 0, WIDTH, HEIGHT);
        // Opaque blue marks pixels nothing has drawn on, and the checks below compare against it.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.Render(WIDTH, HEIGHT);
        glFinish();
    }
    // glReadPixels counts rows from the bottom, as the UI's screen coordinates do, so y needs no
    // flip. Fractions are cut off to whole pixels.
    glm::u8vec4 PixelAt(glm::vec2 screen) {
        glm::u8vec4 pixel{};
        glReadPixels(static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }
};

TEST_F(UIRendererTest, PanelsTextAndMasksReachThePixels) {
    // Shows that setup left no GL error behind, so one found after DrawFrame belongs to the
    // drawing.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Canvas& canvas = MakeCanvas();
    auto& panelObject = GameObject::Create("panel", &canvas.transform());
    Place(panelObject, {0, 1}, {0, 1}, {60, -60}, {500, 300}, {0, 1});
    Image& panel = panelObject.AddComponent<Image>();
    panel.sprite = ProceduralSprites::RoundedRect(40);
    panel.type = Image::Type::Sliced;
    panel.color = {1, 0, 0, 1};

    auto& labelObject = GameObject::Create("label", &panelObject.transform());
    RectTransform::Of(labelObject).Stretch();
    Text& label = labelObject.AddComponent<Text>();
    label.text = "SHOP \U0001F600";
    label.fontSize = 100;
    label.alignment = TextAnchor::MiddleCenter;

    auto& windowObject = GameObject::Create("window", &canvas.transform());
    Place(windowObject, {0.5f, 0}, {0.5f, 0}, {0, 200}, {200, 200});
    windowObject.AddComponent<Image>().color = {0, 1, 0, 0.5f};
    windowObject.AddComponent<Mask>();
    auto& wide = GameObject::Create("wide", &windowObject.transform());
    // Five times as wide as the masked window but only a quarter as high, so it has parts to clip
    // at the sides and leaves the window's own colour visible above and below.
    Place(wide, glm::vec2(0.5f), glm::vec2(0.5f), {}, {1000, 50});
    wide.AddComponent<Image>().color = {1, 1, 0, 1};

    DrawFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Rect panelBounds = panel.rectTransform().screenBounds();
    // Halfway up the left edge, away from the rounded corners.
    const glm::u8vec4 inside = PixelAt(panelBounds.min + glm::vec2(4, panelBounds.height() / 2));
    EXPECT_EQ(inside, glm::u8vec4(255, 0, 0, 255)) << "the panel at its anchored place, top left";
    EXPECT_EQ(PixelAt(panelBounds.min + glm::vec2(1, 1)), glm::u8vec4(0, 0, 255, 255)) << "its corners are round";
    EXPECT_EQ(PixelAt(panelBounds.max() + glm::vec2(20, 20)), glm::u8vec4(0, 0, 255, 255));

    int white = 0;
    const Rect labelBounds = label.rectTransform().screenBounds();
    for (int y = static_cast<int>(labelBounds.min.y); y < static_cast<int>(labelBounds.max().y); y += 2)
        for (int x = static_cast<int>(labelBounds.min.x); x < static_cast<int>(labelBounds.max().x); x += 2)
            white += PixelAt({x, y}).g > 200;
    EXPECT_GT(white, 100) << "text pixels inside the label's rectangle";
    int yellow = 0;
    // The emoji is the last character, so only the right half is searched. White letters fail the
    // test on blue and the red panel fails it on green.
    for (int y = static_cast<int>(labelBounds.min.y); y < static_cast<int>(labelBounds.max().y); ++y)
        for (int x = static_cast<int>(labelBounds.center().x); x < static_cast<int>(labelBounds.max().x); ++x) {
            const glm::u8vec4 p = PixelAt({x, y});
            yellow += p.r > 200 && p.g > 140 && p.b < 100;
        }
    EXPECT_GT(yellow, 100) << "the emoji keeps its own colours";

    const Rect windowBounds = windowObject.GetComponent<Mask>()->rectTransform().screenBounds();
    const glm::vec2 middle = windowBounds.center();
    // The scale is about 540 / 1242 = 0.43, so the strip reaches about 11 pixels above the middle
    // and the window about 43. Thirty pixels up shows the window alone.
    const glm::u8vec4 half = PixelAt(middle + glm::vec2(0, 30));
    EXPECT_NEAR(half.g, 128, 2) << "half-transparent green over blue";
    EXPECT_NEAR(half.b, 127, 2);
    EXPECT_EQ(PixelAt(middle), glm::u8vec4(255, 255, 0, 255)) << "content inside the mask";
    // About 87 pixels to the right: outside the mask, but well within the 217 pixels the strip
    // would reach if it weren't clipped.
    EXPECT_EQ(PixelAt(middle + glm::vec2(windowBounds.width(), 0)), glm::u8vec4(0, 0, 255, 255)) << "clipped outside";
}
