// Renders the stadium showcase scene, saves a screenshot and reports the frame time.
#include "StadiumScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/OptionRules.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderSystem.h"

#include <CLI/CLI.hpp>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

// Reads and checks the options, opens a real window or an offscreen driver, builds the scene in a
// new world, then takes one of two paths. A windowed run steps through a runner until it is closed
// or its time is up; an offscreen run renders a fixed number of frames and times each one. Both
// ask the renderer for a screenshot just before their final frame. The world must exist before the
// scene is built, because the scene goes into the current world. The exit code is 2 for bad
// options, 1 for a missing window or failed screenshot, otherwise 0.
int main(int argc, char** argv) {
    CLI::App app{"render-demo: the renderer's showcase scene"};
    app.option_defaults()->always_capture_default(); // --help shows every default
    std::string output = "render-demo.png";
    int frames = 120;
    int width = Engine::Screen::DEFAULT_WIDTH, height = Engine::Screen::DEFAULT_HEIGHT;
    bool windowed = false;
    double exitAfter = 0.0;
    int msaa = 4;
    StadiumScene::View view = StadiumScene::View::Lane;
    const std::map<std::string, StadiumScene::View> views{
        {"lane", StadiumScene::View::Lane}, {"board", StadiumScene::View::Board}, {"players", StadiumScene::View::Players}};
    app.add_option("--output", output, "PNG file for the screenshot of the last frame");
    app.add_option("--frames", frames, "frames to render")->check(CLI::Range(1, 100000));
    app.add_option("--width", width, "width in pixels")->check(CLI::Range(16, 8192));
    app.add_option("--height", height, "height in pixels")->check(CLI::Range(16, 8192));
    app.add_option("--view", view, "camera: lane, board or players")->transform(CLI::CheckedTransformer(views, CLI::ignore_case));
    app.add_flag("--window", windowed, "show a real window (runs until closed) instead of the offscreen driver");
    app.add_option("--msaa", msaa, "samples per pixel for smooth edges (0 for none)")->check(CLI::Range(0, 16));
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // to show.
    app.add_option("--exit-after", exitAfter, "in a window: close after this many seconds")->check(CLI::Validator(
        [](std::string& text) { return Engine::OptionRules::CheckNumber("--exit-after", text, 0.0, 1e6); }, "0 to 1000000"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Prints the help or the error; --help gives 0 and stays a success, while every parse
        // failure becomes 2.
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    if (const std::string problem = Engine::OptionRules::WritableFile("--output", output); !problem.empty()) {
        std::fprintf(stderr, "render-demo: %s\n", problem.c_str());
        return 2;
    }

    Engine::WindowOptions options;
    options.title = "Render demo";
    options.width = width;
    options.height = height;
    options.offscreen = !windowed;
    options.vsync = windowed;
    options.msaaSamples = msaa;
    auto window = Engine::Window::Create(options);
    if (!window)
        return 1;
    Engine::World world;
    StadiumScene::Build(view);
    auto& renderer = world.GetSystem<Engine::RenderSystem>();

    // A windowed run ignores --frames, and an offscreen run ignores --exit-after.
    if (windowed) {
        Engine::WindowRunner runner(world, *window);
        // An exitAfter of 0 sets no limit, so only a quit request ends the loop.
        while (!world.quitRequested() && (exitAfter <= 0.0 || world.time().unscaledTime < exitAfter))
            runner.StepFrame();
        renderer.RequestScreenshot(output);
        runner.StepFrame();
        std::printf("render-demo: %.2f ms per frame over %llu frames\n", runner.averageFrameSeconds() * 1000.0,
                    static_cast<unsigned long long>(runner.framesStepped()));
        return renderer.failedScreenshots() > 0 ? 1 : 0;
    }
    // Offscreen: time whole frames, GPU work included (glFinish), after a few warm-up frames.
    const int warmUp = std::min(frames - 1, 5);
    double totalMs = 0.0, renderCpuMs = 0.0;
    for (int i = 0; i < frames; ++i) {
        if (i == frames - 1)
            renderer.RequestScreenshot(output);
        const auto start = std::chrono::steady_clock::now();
        // The step is fixed however long a frame takes, so the scene's motion does not depend on
        // the machine's speed.
        world.Step(1.0f / 60.0f);
        // Without this wait the clock could stop while the GPU still had queued work.
        glFinish();
        window->SwapBuffers();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (i >= warmUp) {
            totalMs += ms;
            renderCpuMs += renderer.lastFrameStats().cpuMilliseconds;
        }
    }
    // At least one frame is always timed: 120 frames give 120 - 5 = 115, and a single frame gives
    // 1 - 0 = 1, so the averages never divide by zero.
    const int timed = frames - warmUp;
    // These counts describe the last frame alone, unlike the averaged times.
    const auto& stats = renderer.lastFrameStats();
    std::printf("render-demo: %dx%d, %d draw calls, %zu triangles, %zu particles\n", width, height, stats.drawCalls,
                stats.triangles, stats.particles);
    std::printf("render-demo: %.2f ms per frame (GPU included), %.2f ms of render-system CPU, over %d frames\n",
                totalMs / timed, renderCpuMs / timed, timed);
    return renderer.failedScreenshots() > 0 ? 1 : 0;
}
