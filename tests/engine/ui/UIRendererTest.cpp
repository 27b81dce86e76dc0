/*
 * Builds small UI trees, renders them through the real UI renderer and judges the colours that
 * come out. The fixture opens a hidden GL 3.3 core window, tells the graphics device about the
 * context and sets the screen size, so a test only builds a canvas, draws a frame and reads pixels
 * at screen coordinates. One test looks for known colours at places computed from the elements'
 * own bounds. The other draws one menu with and without overdraw culling and compares the two
 * bitmaps byte by byte. GL objects have to be released before the context goes, which fixes the
 * order in the teardown.
 */
#include "UITestScene.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/OverdrawCulling.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/UIRenderer.h"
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

    void SetUp() override {
        // SDL picks its video driver while the subsystem starts, so the hint has to come before
        // the init call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Context attributes only affect windows and contexts created after they are set.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("ui", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        SDL_GL_MakeCurrent(window, context);
        GraphicsDevice::OnContextCreated(false); // the engine's shaders build in this context
        // Matches the viewport, so a position from screenBounds() can be used as a pixel position
        // without scaling.
        Screen::SetSize(WIDTH, HEIGHT);
    }
    void TearDown() override {
        // A failed ASSERT in SetUp still leads here, with the context or the window possibly null,
        // so both are checked.
        if (context) {
            // The renderer's GL objects and the device's go while the context still exists;
            // deleting the context comes last.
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
        // Opaque blue marks the pixels nothing was drawn on: the tests look for (0, 0, 255, 255)
        // there.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.Render(WIDTH, HEIGHT);
        glFinish();
    }
    // Takes a position in GL's own orientation, with y growing upwards from the bottom left, so
    // nothing is flipped. Fractions are cut off.
    glm::u8vec4 PixelAt(glm::vec2 screen) {
        glm::u8vec4 pixel{};
        glReadPixels(static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }
};

TEST_F(UIRendererTest, PanelsTextAndMasksReachThePixels) {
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
    Place(wide, glm::vec2(0.5f), glm::vec2(0.5f), {}, {1000, 50});
    wide.AddComponent<Image>().color = {1, 1, 0, 1};

    DrawFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Rect panelBounds = panel.rectTransform().screenBounds();
    // Half the height keeps clear of the round corners, and four pixels from the left edge keeps
    // clear of the centred label.
    const glm::u8vec4 inside = PixelAt(panelBounds.min + glm::vec2(4, panelBounds.height() / 2));
    EXPECT_EQ(inside, glm::u8vec4(255, 0, 0, 255)) << "the panel at its anchored place, top left";
    EXPECT_EQ(PixelAt(panelBounds.min + glm::vec2(1, 1)), glm::u8vec4(0, 0, 255, 255)) << "its corners are round";
    EXPECT_EQ(PixelAt(panelBounds.max() + glm::vec2(20, 20)), glm::u8vec4(0, 0, 255, 255));

    // Every second pixel in x and y is read, a quarter of the rectangle. The red panel has no
    // green at all, so a green value above 200 has to come from the label.
    int white = 0;
    const Rect labelBounds = label.rectTransform().screenBounds();
    for (int y = static_cast<int>(labelBounds.min.y); y < static_cast<int>(labelBounds.max().y); y += 2)
        for (int x = static_cast<int>(labelBounds.min.x); x < static_cast<int>(labelBounds.max().x); x += 2)
            white += PixelAt({x, y}).g > 200;
    EXPECT_GT(white, 100) << "text pixels inside the label's rectangle";
    // The emoji ends the text, so only the right half of the label is searched, this time at every
    // pixel.
    int yellow = 0;
    for (int y = static_cast<int>(labelBounds.min.y); y < static_cast<int>(labelBounds.max().y); ++y)
        for (int x = static_cast<int>(labelBounds.center().x); x < static_cast<int>(labelBounds.max().x); ++x) {
            // Asking for low blue shuts out white letters, and asking for green shuts out the red
            // panel.
            const glm::u8vec4 p = PixelAt({x, y});
            yellow += p.r > 200 && p.g > 140 && p.b < 100;
        }
    EXPECT_GT(yellow, 100) << "the emoji keeps its own colours";

    const Rect windowBounds = windowObject.GetComponent<Mask>()->rectTransform().screenBounds();
    const glm::vec2 middle = windowBounds.center();
    // Thirty pixels above the middle is past the 50-unit strip but still within the 200-unit
    // window, so only the mask's own image lies over the blue. Half of 255 on each side gives
    // about 127.5, hence the tolerance of 2.
    const glm::u8vec4 half = PixelAt(middle + glm::vec2(0, 30));
    EXPECT_NEAR(half.g, 128, 2) << "half-transparent green over blue";
    EXPECT_NEAR(half.b, 127, 2);
    EXPECT_EQ(PixelAt(middle), glm::u8vec4(255, 255, 0, 255)) << "content inside the mask";
    // The strip reaches 500 units to each side and the window only 100, so a point 200 units out
    // would be yellow without the clipping.
    EXPECT_EQ(PixelAt(middle + glm::vec2(windowBounds.width(), 0)), glm::u8vec4(0, 0, 255, 255)) << "clipped outside";
}

TEST_F(UIRendererTest, LeavingOutWhatCannotShowLeavesThePictureAsItWas) {
    Canvas& canvas = MakeCanvas();
    // Anchors each image to its parent's centre, so positions below are offsets from there. What
    // is added later is drawn over what came before.
    auto add = [&](const char* name, Transform& parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour) -> Image& {
        auto& object = GameObject::Create(name, &parent);
        Place(object, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
        Image& image = object.AddComponent<Image>();
        image.color = colour;
        return image;
    };
    // A menu: buttons with labels, a hit area, a clipped strip, something off the screen...
    Image& button = add("button", canvas.transform(), {0, 100}, {300, 120}, {0.2f, 0.6f, 1, 1});
    button.sprite = ProceduralSprites::RoundedRect(30);
    button.type = Image::Type::Sliced;
    auto& labelObject = GameObject::Create("label", &button.transform());
    RectTransform::Of(labelObject).Stretch();
    Text& label = labelObject.AddComponent<Text>();
    label.text = "PLAY";
    label.fontSize = 60;
    label.outline = true;
    label.alignment = TextAnchor::MiddleCenter;
    // Alpha 0 over the whole screen: it changes no pixel, yet it is part of the tree.
    add("hit area", canvas.transform(), {0, 0}, {540, 1170}, {1, 1, 1, 0});
    Image& strip = add("clip", canvas.transform(), {100, -300}, {200, 200}, {1, 1, 1, 0.3f});
    strip.gameObject().AddComponent<Mask>();
    add("wide", strip.transform(), {0, 0}, {800, 40}, {1, 0.5f, 0, 0.8f});
    add("far away", canvas.transform(), {2000, 0}, {100, 100}, {1, 0, 1, 1});
    // ...then a popup over it: a dimmer and a rounded card that hides most of the menu.
    add("dimmer", canvas.transform(), {0, 0}, {540, 1170}, {0, 0, 0, 0.6f});
    Image& panel = add("card", canvas.transform(), {0, 50}, {460, 700}, {1, 1, 1, 1});
    panel.sprite = ProceduralSprites::RoundedRect(40);
    panel.type = Image::Type::Sliced;
    Image& coin = add("coin", panel.transform(), {0, 100}, {120, 120}, {1, 0.8f, 0.1f, 1});
    coin.sprite = ProceduralSprites::Circle(64);
    // Translucent and on top of the card, so it must still be drawn although the card below it is
    // opaque.
    add("shade", panel.transform(), {0, -150}, {300, 80}, {0, 0, 0, 0.25f});

    DrawFrame(); // the textures go up and learn which of their texels are opaque
    // This frame is drawn with what the first one learned about the textures, so it is the one to
    // read back.
    DrawFrame();
    const Bitmap culled = RenderSystem::ReadFramebuffer(WIDTH, HEIGHT);

    // The copy is what the culling cuts down; the frame built here stays complete for the
    // comparison drawing below.
    UIFrame whole = ui.BuildFrame();
    UIFrame drawn = whole;
    const auto covered = OverdrawCulling::Apply(drawn, {glm::vec2(0.0f), glm::vec2(WIDTH, HEIGHT)});
    EXPECT_LT(drawn.indices.size(), whole.indices.size() / 2) << "most of the menu is hidden";
    EXPECT_FALSE(covered.empty());
    // The card's middle: at this small screen its sliced edges are drawn smaller than their texels,
    // so a mipmap level blends into them and they hide nothing for sure.
    const glm::ivec4 card = ui.CoveredPixels(WIDTH, HEIGHT);
    const Rect bounds = panel.rectTransform().screenBounds();
    // Cutting the covered rectangle to the card's bounds leaves it unchanged only if it lies
    // wholly inside them.
    EXPECT_TRUE(Rect::FromMinMax(glm::vec2(card.x, card.y), glm::vec2(card.x + card.z, card.y + card.w)).Intersect(bounds) ==
                Rect::FromMinMax(glm::vec2(card.x, card.y), glm::vec2(card.x + card.z, card.y + card.w)));
    // Containment alone would also hold for a tiny rectangle, so a minimum share of the card's
    // area is asked for too.
    EXPECT_GT(card.z * card.w, 0.6f * bounds.width() * bounds.height());
    // A separate renderer draws the uncut list. Viewport and clear colour repeat those of
    // DrawFrame, so the two pictures can differ only by how the UI was drawn.
    UIRenderer everything;
    glViewport(0, 0, WIDTH, HEIGHT);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    everything.Draw(whole, glm::vec2(WIDTH, HEIGHT), {0, 0, WIDTH, HEIGHT});
    glFinish();
    const Bitmap full = RenderSystem::ReadFramebuffer(WIDTH, HEIGHT);
    // Its GL objects must go before TearDown deletes the context.
    everything.Release();
    // The loop below indexes both buffers by the length of one, so unequal sizes have to stop the
    // test here.
    ASSERT_EQ(culled.rgba.size(), full.rgba.size());
    // Counts bytes, not pixels: one wrong pixel can add up to four. No tolerance is given.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < full.rgba.size(); ++i)
        differing += culled.rgba[i] != full.rgba[i];
    EXPECT_EQ(differing, 0u) << "the very same pixels";
}
