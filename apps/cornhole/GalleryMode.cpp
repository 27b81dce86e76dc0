/*
 * Shows the UI building blocks without starting the game. The headless branch builds them in a
 * bare world and runs it for a set time; the window branch sets up input, UI and rendering itself,
 * then steps frames until the world is asked to quit.
 */
#include "GalleryMode.h"

#include "ui/UIGallery.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputPointers.h"
#include "engine/ui/UISystem.h"

#include <cstdio>

int RunUiGallery(const GameOptions& options) {
    if (options.headless) {
        Engine::World world;
        Zibbet::UI::UIGallery::Build();
        // Without --exit-after the headless run lasts one second of game time, since there is no
        // window to close.
        Engine::HeadlessRunner(world).RunFor(options.exitAfter.value_or(1.0));
        world.RequestQuit();
        return 0;
    }
    Engine::WindowOptions windowOptions;
    windowOptions.title = "Cornhole - UI gallery";
    auto window = Engine::Window::Create(windowOptions);
    if (!window) {
        std::fprintf(stderr, "cornhole: no window could be opened for the UI gallery (try --headless)\n");
        return 1;
    }
    {
        // The inner scope destroys the world before the window, which was created first and is
        // still needed by the release at the end.
        Engine::World world;
        // Input first: the UI reads its touches, and systems must exist before the frame walks them.
        world.GetSystem<Engine::InputSystem>();
        auto& ui = world.GetSystem<Engine::UI::UISystem>();
        ui.SetPointerSource(Engine::UI::InputPointers());
        auto& renderer = world.GetSystem<Engine::RenderSystem>();
        renderer.AddOverlayPass([&ui](int width, int height) { ui.Render(width, height); });
        Zibbet::UI::UIGallery::Build();

        Engine::WindowRunner runner(world, *window);
        // No path counts as already asked, so the loop never requests a picture.
        bool screenshotAsked = options.screenshotPath.empty();
        while (!world.quitRequested()) {
            const double now = world.time().unscaledTime;
            if (!screenshotAsked && now >= options.screenshotAt) {
                renderer.RequestScreenshot(options.screenshotPath);
                screenshotAsked = true;
            }
            // The quit is requested before the step, so this last frame is still run, along with a
            // screenshot asked for in the same round.
            if (options.exitAfter && now >= *options.exitAfter)
                world.RequestQuit();
            runner.StepFrame();
        }
        // Done by hand while both the window and the world still exist.
        ui.ReleaseGraphics();
    }
    return 0;
}
