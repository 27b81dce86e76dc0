#pragma once

#include "engine/platform/Screen.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    std::string title; // the application sets its own
    // In window units; HiDPI screens give more pixels. With either at 0 the window fits the display
    // with the shape of `aspect` (width / height), never larger than the display (see FitSize).
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    float aspect = static_cast<float>(Screen::DEFAULT_WIDTH) / static_cast<float>(Screen::DEFAULT_HEIGHT);
    bool vsync = true;
    bool resizable = true;
    // Draws without a display on SDL's offscreen video driver (EGL), for tests and tools.
    bool offscreen = false;
    // Asks for an OpenGL ES 3.0 context instead of desktop 3.3 core (what a phone gives).
    bool gles = false;
    // Multisampled edges; falls back to none where the driver has no such surface.
    int msaaSamples = 4;
};

// The game's window and its GL context. While it lives the graphics device is available and
// Screen has the size of its drawable surface.
class Window {
public:
    // Null (with the reason in the log) when no window or context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    // The size a window of this aspect (width / height) gets on a display with this usable size:
    // a comfortable share of its height, or of its width when that is what limits it (window units).
    static glm::ivec2 FitSize(glm::ivec2 usable, float aspect);
    static constexpr float DISPLAY_SHARE = 0.85f;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return m_window; }
    unsigned id() const;
    bool offscreen() const { return m_offscreen; }
    // Reads the drawable size (pixels, not window units) into Screen.
    void RefreshSize();
    // Applies a changed VerticalSync count first.
    void SwapBuffers();

private:
    void ApplyVerticalSync();

    Window(SDL_Window* window, void* context, bool offscreen);

    SDL_Window* m_window;
    void* m_context;
    bool m_offscreen;
    // The VerticalSync change last applied; the window's own option holds until the game sets one.
    unsigned m_vsyncGeneration;
};

} // namespace Engine
