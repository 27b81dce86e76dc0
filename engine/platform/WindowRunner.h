#pragma once

#include "engine/render/SceneScalePolicy.h"

#include <chrono>
#include <cstdint>
#include <optional>

union SDL_Event;

namespace Engine {

class Window;
class World;

// Runs a world in a window on the real clock: each frame pumps SDL's events (raised through
// SdlEvents), steps the world by the time since the last frame and shows the picture.
// Closing the window asks the world to quit; minimising or losing focus pauses the application.
class WindowRunner {
public:
    WindowRunner(World& world, Window& window);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Frames until the world quits.
    void Run();
    void StepFrame();
    // A replay: every frame steps exactly one target frame, whatever the wall clock did, so the
    // window shows the same frames a headless run computes. It does not wait between frames; a
    // display's vsync paces it.
    void SetFixedStep(bool fixed) { m_fixedStep = fixed; }
    // Has the renderer draw the 3D scene itself multisampled (for a window made without samples of its
    // own) at a fixed share of the window's resolution (multisampled only at full resolution), or,
    // with nothing, as the measured frame time allows (see SceneScalePolicy). Without this call the
    // renderer's own choice stays. A replay (fixed step) keeps full resolution.
    void SetSceneScale(std::optional<float> fixed);

    // Mean wall time of the frames after the first (seconds), vsync waits included.
    double averageFrameSeconds() const;
    std::uint64_t framesStepped() const { return m_frames; }

private:
    using Clock = std::chrono::steady_clock;

    void PumpEvents();
    void HandleWindowEvent(const SDL_Event& event);
    void RefreshPause();
    void LogFrameStatistics(Clock::time_point now);

    World& m_world;
    Window& m_window;
    Clock::time_point m_lastFrame;
    Clock::time_point m_firstFrame;
    std::uint64_t m_frames = 0;
    Clock::time_point m_statisticsSince; // frames, draw calls and binds are logged every few seconds
    std::uint64_t m_statisticsFrames = 0;
    bool m_minimised = false;
    bool m_focused = true;
    bool m_fixedStep = false;
    bool m_adaptiveScene = false;
    SceneScalePolicy m_sceneScale;
};

} // namespace Engine
