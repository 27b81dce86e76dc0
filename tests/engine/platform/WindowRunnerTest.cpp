/*
 * Drives a WindowRunner with events pushed into SDL's queue and checks what reaches the world. The
 * fixture opens a small offscreen window and a world holding one PauseWatcher, which records the
 * pause and quit callbacks. A pushed event has no effect until the runner steps a frame, so each
 * test pushes first, steps next and then looks at the watcher, the world's time or the Screen
 * size.
 */
#include "engine/core/World.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

class PauseWatcher : public Component {
public:
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

class WindowRunnerTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the window and the
    // world without checking them.
    void SetUp() override {
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.width = 64;
        options.height = 128;
        window = Window::Create(options);
        ASSERT_NE(window, nullptr);
        world = std::make_unique<World>();
        watcher = &GameObject::Create("Watcher").AddComponent<PauseWatcher>();
    }
    void TearDown() override {
        world.reset();
        window.reset();
    }
    // Queues the event under this window's id, so that it counts as one of its own. SDL copies the
    // event, so a local one is enough.
    void PushWindowEvent(Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->id();
        event.window.event = kind;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    // Owned by the world, so it dangles once TearDown has reset that.
    PauseWatcher* watcher = nullptr;
};

} // namespace

TEST_F(WindowRunnerTest, EventsAreRaisedAndFocusAndMinimisingPause) {
    WindowRunner runner(*world, *window);
    std::vector<Uint32> seen;
    auto listener = SdlEvents::OnEvent().Add([&](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT)
            seen.push_back(event.window.event);
    });
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runner.StepFrame();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runner.StepFrame();
    // The focus came back in the same frame as the minimising, so one of two reasons to pause went
    // as the other came. The watcher hears neither a resume nor a second pause.
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true})) << "still minimised: stays paused";
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    runner.StepFrame();
    listener.End();
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    // Four events were pushed, but SDL may add window events of its own, so the count is a lower
    // bound.
    EXPECT_GE(seen.size(), 4u);
    EXPECT_EQ(runner.framesStepped(), 3u);
    EXPECT_EQ(world->time().frameCount, 3u);
}

TEST_F(WindowRunnerTest, ClosingTheWindowEndsRun) {
    WindowRunner runner(*world, *window);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    runner.Run();
    EXPECT_TRUE(world->quitRequested());
    EXPECT_EQ(watcher->quits, 1);
    // The frame that takes in the close event is still counted, and Run returns after it.
    EXPECT_EQ(runner.framesStepped(), 1u);
}

TEST_F(WindowRunnerTest, FramesAdvanceByRealTime) {
    WindowRunner runner(*world, *window);
    runner.StepFrame();
    EXPECT_NEAR(world->time().unscaledDeltaTime, 1.0f / 60.0f, 1e-6f) << "the first frame lasts one target frame";
    SDL_Delay(30);
    runner.StepFrame();
    // The frame's length is measured, so the 30 ms wait shows in it. The bound sits a little lower
    // to leave room for the clock's rounding.
    EXPECT_GE(world->time().unscaledDeltaTime, 0.029f);
}

TEST_F(WindowRunnerTest, AResizedWindowResizesTheScreen) {
    WindowRunner runner(*world, *window);
    runner.StepFrame();
    EXPECT_EQ(Screen::width(), 64);
    EXPECT_EQ(Screen::height(), 128);
    SDL_SetWindowSize(window->handle(), 90, 150);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    runner.StepFrame();
    EXPECT_EQ(Screen::width(), 90);
    EXPECT_EQ(Screen::height(), 150);
}
