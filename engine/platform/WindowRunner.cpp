#include "engine/platform/WindowRunner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawCounters.h"
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include <thread>

namespace Engine {

namespace {
constexpr double kStatisticsSeconds = 5.0;
} // namespace

WindowRunner::WindowRunner(World& world, Window& window)
    : m_world(world), m_window(window), m_lastFrame(Clock::now()), m_firstFrame(m_lastFrame) {
    // Made now, not by the first renderer that appears, which might be in the middle of a frame.
    m_world.GetSystem<RenderSystem>();
}

WindowRunner::~WindowRunner() = default;

void WindowRunner::SetSceneScale(std::optional<float> fixed) {
    m_adaptiveScene = !fixed && !m_fixedStep;
    const float scale = fixed.value_or(m_fixedStep ? 1.0f : m_sceneScale.scale());
    const int samples = fixed || m_fixedStep ? (scale >= 1.0f ? SceneScalePolicy::SAMPLES : 0) : m_sceneScale.samples();
    m_world.GetSystem<RenderSystem>().SetSceneQuality(scale, samples);
}

void WindowRunner::Run() {
    while (!m_world.quitRequested())
        StepFrame();
}

void WindowRunner::StepFrame() {
    PumpEvents();
    const Clock::time_point now = Clock::now();
    // The first frame has no predecessor: it lasts one target frame, not the start-up time.
    const float delta = m_frames == 0 || m_fixedStep ? 1.0f / static_cast<float>(m_world.time().targetFrameRate)
                                      : std::chrono::duration<float>(now - m_lastFrame).count();
    if (m_frames == 1) {
        m_firstFrame = now; // the first frame builds shaders and uploads meshes: not a typical one
        m_statisticsSince = now;
        m_statisticsFrames = 0;
        DrawCounters::Take();
    }
    m_lastFrame = now;
    m_world.Step(delta);
    m_window.SwapBuffers();
    ++m_frames;
    ++m_statisticsFrames;
    LogFrameStatistics(Clock::now());
    // A hidden window gets no vsync to wait on; do not spin a core while minimised.
    if (m_minimised && !m_fixedStep) {
        SDL_Delay(50);
        return;
    }
    // Where the swap does not wait for the display (no vsync, offscreen drivers), keep to the target
    // frame rate instead of queueing thousands of frames on the GPU.
    const auto frameBudget = std::chrono::duration<double>(1.0 / m_world.time().targetFrameRate);
    const auto spent = Clock::now() - now;
    if (m_adaptiveScene && !m_fixedStep && m_frames > 1 &&
        m_sceneScale.OnFrame(std::chrono::duration<double>(spent).count()))
        m_world.GetSystem<RenderSystem>().SetSceneQuality(m_sceneScale.scale(), m_sceneScale.samples());
    if (spent < frameBudget && !m_fixedStep)
        std::this_thread::sleep_for(frameBudget - spent);
}

double WindowRunner::averageFrameSeconds() const {
    if (m_frames < 3)
        return 0.0;
    return std::chrono::duration<double>(m_lastFrame - m_firstFrame).count() / static_cast<double>(m_frames - 2);
}

void WindowRunner::LogFrameStatistics(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - m_statisticsSince).count();
    if (m_frames < 2 || seconds < kStatisticsSeconds)
        return;
    const DrawCounts counts = DrawCounters::Take();
    const double frames = static_cast<double>(m_statisticsFrames);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window.handle(), &width, &height);
    Log::Info(fmt::format("Frames: {:.1f} frames/s ({:.1f} ms each), {:.0f} draw calls and {:.0f} texture binds a "
                          "frame, drawing {}x{} pixels, the scene at {:.0f} % with {} samples",
                          frames / seconds, 1000.0 * seconds / frames, static_cast<double>(counts.drawCalls) / frames,
                          static_cast<double>(counts.textureBinds) / frames, width, height,
                          100.0 * m_world.GetSystem<RenderSystem>().sceneScale(),
                          m_world.GetSystem<RenderSystem>().sceneSamples()));
    m_statisticsSince = now;
    m_statisticsFrames = 0;
}

void WindowRunner::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            m_world.RequestQuit();
        else if (event.type == SDL_WINDOWEVENT && event.window.windowID == m_window.id())
            HandleWindowEvent(event);
        SdlEvents::OnEvent().Invoke(event);
    }
}

void WindowRunner::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: m_window.RefreshSize(); break;
    case SDL_WINDOWEVENT_CLOSE: m_world.RequestQuit(); break;
    case SDL_WINDOWEVENT_MINIMIZED: m_minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: m_minimised = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
    default: return;
    }
    RefreshPause();
}

// A replay never pauses: its frames must not depend on where the window's focus went.
void WindowRunner::RefreshPause() { m_world.SetPaused(!m_fixedStep && (m_minimised || !m_focused)); }

} // namespace Engine
