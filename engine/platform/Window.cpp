/*
 * Opens an SDL window with an OpenGL context, trying less demanding surfaces until one works, and
 * keeps Screen in step with its size. Create starts SDL's video system, picks a size, opens the
 * surface, tells GraphicsDevice about the context and only then builds the Window, which owns both
 * handles. After that, RefreshSize passes size changes to Screen, and SwapBuffers picks up changes
 * of VerticalSync before showing a frame. The destructor undoes these steps, so the GL context
 * must still exist when it runs.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/VerticalSync.h"
#include "engine/render/GraphicsDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

// Must run before the window is created, because SDL chooses the window's pixel format from these
// attributes. The reset keeps a retry from inheriting the previous attempt's values. A sample
// count of 1 or less turns multisampling off.
void RequestContext(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // UI masks
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// A NaN, infinite, zero or negative aspect is treated as square, and neither side goes below 1. A
// height of 720 at 16:9 gives 1280 x 720.
glm::ivec2 SizeOfHeight(int height, float aspect) {
    const float safeAspect = std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f;
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * safeAspect))), std::max(1, height)};
}

// The size asked for, or one that fits the display the window opens on.
glm::ivec2 WindowSize(const WindowOptions& options) {
    if (options.width > 0 && options.height > 0)
        return {options.width, options.height};
    SDL_Rect usable{};
    // The display query needs SDL's video system running, so Create starts it before asking for a
    // size.
    if (options.offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        return SizeOfHeight(Screen::DEFAULT_HEIGHT, options.aspect); // no display to fit
    }
    const glm::ivec2 size = Window::FitSize({usable.w, usable.h}, options.aspect);
    Log::Info("Window " + std::to_string(size.x) + " x " + std::to_string(size.y) + " on a display of " +
              std::to_string(usable.w) + " x " + std::to_string(usable.h) + " usable");
    return size;
}

struct Surface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Gives either both handles or neither: a window whose context fails is destroyed, since other
// attributes need a new window.
Surface OpenSurface(const WindowOptions& options, glm::ivec2 size, bool gles, int samples) {
    RequestContext(gles, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    Surface surface;
    surface.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, flags);
    if (surface.window)
        surface.context = SDL_GL_CreateContext(surface.window);
    if (surface.window && !surface.context) {
        SDL_DestroyWindow(surface.window);
        surface.window = nullptr;
    }
    return surface;
}

} // namespace

// Tries the height share first. With 1000 x 1000 usable and aspect 2, that gives 1700 x 850, wider
// than the 850 allowed, so the height becomes 850 * 850 / 1700 = 425 and the result is 850 x 425.
glm::ivec2 Window::FitSize(glm::ivec2 usable, float aspect) {
    const glm::ivec2 tall = SizeOfHeight(static_cast<int>(std::lround(static_cast<float>(usable.y) * DISPLAY_SHARE)), aspect);
    const float widest = static_cast<float>(usable.x) * DISPLAY_SHARE;
    if (static_cast<float>(tall.x) <= widest)
        return tall;
    // A landscape screen on a narrow display: as wide as fits instead.
    return SizeOfHeight(static_cast<int>(std::lround(widest * static_cast<float>(tall.y) / static_cast<float>(tall.x))),
                        aspect);
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    // SDL reads this hint while the video system starts, so it has to be set first.
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return nullptr;
    }
    const glm::ivec2 size = WindowSize(options);
    bool gles = options.gles;
    // Captures gles by reference, so the second call below asks for ES. With multisampling on and
    // desktop GL requested, up to four attempts are made: 3.3 with and without samples, then ES
    // 3.0 with and without.
    auto open = [&] {
        Surface surface = OpenSurface(options, size, gles, options.msaaSamples);
        if (!surface.context && options.msaaSamples > 1) {
            Log::Info("No multisampled surface here; drawing without edge smoothing");
            surface = OpenSurface(options, size, gles, 0);
        }
        return surface;
    };
    Surface surface = open();
    // Some platforms have only OpenGL ES (a browser's WebGL 2): the shaders are written for both.
    if (!surface.context && !gles) {
        Log::Info(std::string("No OpenGL 3.3 context here (") + SDL_GetError() + "); trying OpenGL ES 3.0");
        gles = true;
        surface = open();
    }
    if (!surface.context) {
        Log::Error(std::string("Could not open the window with an OpenGL ") + (gles ? "ES 3.0" : "3.3") +
                   " context: " + SDL_GetError());
        // Balances the SDL_InitSubSystem above; from here on the Window's destructor does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window = surface.window;
    SDL_GLContext context = surface.context;
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync && !options.offscreen)
        Log::Info("Vertical sync is not available; frames are paced by the frame clock only");
    // Creating the context also made it current on this thread, which glGetString relies on.
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    GraphicsDevice::OnContextCreated(gles);
    Log::Info("Graphics: " + version + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() + ")");
    std::unique_ptr<Window> created(new Window(window, context, options.offscreen));
    created->RefreshSize();
    return created;
}

// Takes the current generation as already applied, so the swap interval set in Create stays until
// the count next changes.
Window::Window(SDL_Window* window, void* context, bool offscreen)
    : m_window(window), m_context(context), m_offscreen(offscreen), m_vsyncGeneration(VerticalSync::generation()) {}

// GraphicsDevice hears of the loss while the context still exists; the context then goes before
// its window, and the video system last.
Window::~Window() {
    Screen::SetWindow({0, 0}, {0, 0});
    GraphicsDevice::OnContextLost();
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

unsigned Window::id() const { return SDL_GetWindowID(m_window); }

// With 2560 pixels across 1280 units the scale is 2 and Screen gets 320 dpi. A window reporting no
// width counts as scale 1.
void Window::RefreshSize() {
    int pixelsWide = 0, pixelsHigh = 0, unitsWide = 0, unitsHigh = 0;
    SDL_GL_GetDrawableSize(m_window, &pixelsWide, &pixelsHigh);
    SDL_GetWindowSize(m_window, &unitsWide, &unitsHigh);
    Screen::SetWindow({pixelsWide, pixelsHigh}, {unitsWide, unitsHigh});
    // 160 dpi is one point per pixel on phones; a HiDPI desktop doubles it like a phone's @2x.
    const float scale = unitsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(unitsWide) : 1.0f;
    Screen::SetDpi(160.0f * scale);
}

void Window::SwapBuffers() {
    ApplyVerticalSync();
    SDL_GL_SwapWindow(m_window);
}

void Window::ApplyVerticalSync() {
    if (m_vsyncGeneration == VerticalSync::generation())
        return;
    // Recorded before the attempt, so a count the driver refuses is tried and logged once, not at
    // every swap.
    m_vsyncGeneration = VerticalSync::generation();
    // An offscreen surface has no display to wait for.
    if (m_offscreen)
        return;
    if (SDL_GL_SetSwapInterval(VerticalSync::count()) != 0)
        Log::Info("Vertical sync count " + std::to_string(VerticalSync::count()) + " is not available: " + SDL_GetError());
}

} // namespace Engine
