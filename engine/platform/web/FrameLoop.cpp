#include "engine/platform/FrameLoop.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

namespace Engine {

namespace {
struct Loop {
    FrameLoop::Frame frame;
    FrameLoop::Finish finish;
    bool virtualClock = false;
    bool framed = false;
};

// A frame of the virtual clock is quick: many run in one animation frame, leaving the browser
// time to draw and to answer.
constexpr double VIRTUAL_BUDGET_SECONDS = 0.012;

// The page keeps its loading screen up until the game has drawn its first frame.
EM_JS(void, web_report_first_frame, (), {
    if (Module.onFirstFrame)
        Module.onFirstFrame();
});

EM_JS(void, web_report_exit, (int code), {
    if (Module.onExit)
        Module.onExit(code);
});

void End(Loop* loop, int code) {
    emscripten_cancel_main_loop();
    delete loop;
    web_report_exit(code);
}

void Tick(void* state) {
    auto* loop = static_cast<Loop*>(state);
    const auto start = std::chrono::steady_clock::now();
    try {
        do {
            if (!loop->frame()) {
                End(loop, loop->finish());
                return;
            }
            if (!loop->framed) {
                loop->framed = true;
                web_report_first_frame();
            }
        } while (loop->virtualClock &&
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < VIRTUAL_BUDGET_SECONDS);
    } catch (const std::exception& error) {
        // Nothing may unwind into the browser's loop: the run ends, said plainly, saving what it can.
        Log::Error(std::string("The frame loop stopped: ") + error.what());
        int code = 70;
        try {
            code = std::max(loop->finish(), 70);
        } catch (const std::exception& again) {
            Log::Error(std::string("Finishing the run failed too: ") + again.what());
        }
        End(loop, code);
    }
}
} // namespace

int FrameLoop::Run(Frame frame, Finish finish, bool virtualClock) {
    auto* loop = new Loop{std::move(frame), std::move(finish), virtualClock};
    emscripten_set_main_loop_arg(&Tick, loop, 0, false);
    return 0;
}

int FrameLoop::Exit(int code) {
    web_report_exit(code);
    return code;
}

} // namespace Engine
