#pragma once

#include "engine/ui/UIFrame.h"

#include <glm/glm.hpp>
#include <memory>

namespace Engine {
class GlShader;
}

namespace Engine::UI {

// Draws a UIFrame with OpenGL 3.3 core / ES 3.0 (the same shader source for both), over whatever
// is already in the framebuffer. Needs a current GL context; textures upload themselves.
class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer(); // GL objects are freed by Release, while the context exists
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // screenSize: the space the frame's pixels are in; viewport: where it goes in the framebuffer
    // (x, y from the bottom left, width, height in pixels).
    void Draw(const UIFrame& frame, const glm::vec2& screenSize, const glm::ivec4& viewport);
    void Release();

private:
    bool Initialise();

    bool m_ready = false;
    bool m_failed = false;
    std::unique_ptr<GlShader> m_shader;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
};

} // namespace Engine::UI
