/*
 * Draws a finished frame of UI triangles in one pass: the whole vertex and index arrays are
 * uploaded once, then each batch becomes one indexed draw with its own texture and scissor box.
 * Shader and buffers are made by the first Draw that has something to show, so a context must be
 * current by then. Draw changes blend, depth, cull and scissor state, and a scoped object puts
 * these back when it returns. Release returns the renderer to its unbuilt state, after which
 * another Draw would build everything again.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/DrawCounters.h"
#include "engine/render/GlShader.h"

#include <epoxy/gl.h>
#include <string>

namespace Engine::UI {

namespace {

// Written to compile both as GLSL 3.30 core and as GLSL ES 3.00; GlShader adds the version line.
const char* VERTEX_SHADER = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* FRAGMENT_SHADER = R"(
precision mediump float;
// Full precision for the coordinates: atlas pages are large, half floats would miss texels.
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Restores what the 3D pass may rely on after the overlay changed it.
class SavedState {
public:
    // Has to run before Draw touches any state, or the overlay's own settings would be saved and
    // restored.
    SavedState() {
        m_blend = glIsEnabled(GL_BLEND);
        m_depth = glIsEnabled(GL_DEPTH_TEST);
        m_cull = glIsEnabled(GL_CULL_FACE);
        m_scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &m_blendFunc[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &m_blendFunc[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &m_blendFunc[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &m_blendFunc[3]);
    }
    // Unbinding the vertex array matters because the index buffer binding belongs to it: a later
    // bind elsewhere would otherwise replace the UI's.
    ~SavedState() {
        Set(GL_BLEND, m_blend);
        Set(GL_DEPTH_TEST, m_depth);
        Set(GL_CULL_FACE, m_cull);
        Set(GL_SCISSOR_TEST, m_scissor);
        glBlendFuncSeparate(static_cast<GLenum>(m_blendFunc[0]), static_cast<GLenum>(m_blendFunc[1]),
                            static_cast<GLenum>(m_blendFunc[2]), static_cast<GLenum>(m_blendFunc[3]));
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    static void Set(GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); }
    GLboolean m_blend, m_depth, m_cull, m_scissor;
    GLint m_blendFunc[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
};

} // namespace

UIRenderer::UIRenderer() = default;
// Defined here, where GlShader is a complete type, as the unique_ptr member needs that to delete
// it.
UIRenderer::~UIRenderer() = default;

bool UIRenderer::Initialise() {
    // A failure is remembered too, so a broken shader is compiled and logged once and not every
    // frame.
    if (m_ready || m_failed)
        return m_ready;
    m_shader = GlShader::Compile("UI", VERTEX_SHADER, FRAGMENT_SHADER);
    if (!m_shader) {
        Log::Error("UI - the shader did not build; the UI will not draw");
        m_failed = true;
        return false;
    }

    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    // The vertex array comes first, since it records the index buffer and attribute layout set
    // below. Each attribute pointer also takes the buffer bound to GL_ARRAY_BUFFER at that moment.
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glBindVertexArray(0);
    m_ready = true;
    return true;
}

void UIRenderer::Draw(const UIFrame& frame, const glm::vec2& screenSize, const glm::ivec4& viewport) {
    const int widthPx = viewport.z, heightPx = viewport.w;
    if (frame.batches.empty() || widthPx <= 0 || heightPx <= 0 || !Initialise())
        return;
    SavedState saved;
    glViewport(viewport.x, viewport.y, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours carry straight alpha, so the source is weighted by it here. Alpha itself uses GL_ONE
    // so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA
    // would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_shader->Use();
    m_shader->SetVec2("uScreenSize", screenSize);
    m_shader->SetInt("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(UIVertex)), frame.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.indices.size() * sizeof(std::uint32_t)),
                 frame.indices.data(), GL_STREAM_DRAW);

    // Clip rectangles are in screen units but the scissor box is in framebuffer pixels. At a scale
    // of 0.5, a clip from x 101 to 301 maps to 50.5 to 150.5 and is widened to 50 to 151, so
    // partly covered edge pixels are kept.
    const glm::vec2 toPixels = glm::vec2(static_cast<float>(widthPx), static_cast<float>(heightPx)) / screenSize;
    for (const UIFrame::Batch& batch : frame.batches) {
        if (batch.clipped) {
            const glm::ivec2 origin(viewport.x, viewport.y);
            const glm::ivec2 low = glm::ivec2(glm::floor(batch.clip.min * toPixels)) + origin;
            const glm::ivec2 high = glm::ivec2(glm::ceil(batch.clip.max() * toPixels)) + origin;
            glEnable(GL_SCISSOR_TEST);
            // Masks that do not overlap can leave a negative size, which glScissor rejects,
            // keeping the previous box; zero draws nothing instead.
            glScissor(low.x, low.y, std::max(high.x - low.x, 0), std::max(high.y - low.y, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The texture uploads itself on its first bind and after each change.
        (batch.texture ? batch.texture : Texture::White())->Bind(0);
        // With an index buffer bound, the last argument is a byte offset: first index 6 becomes
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
        DrawCounters::CountDraw();
    }
}

void UIRenderer::Release() {
    if (m_ready) {
        glDeleteBuffers(1, &m_vertexBuffer);
        glDeleteBuffers(1, &m_indexBuffer);
        glDeleteVertexArrays(1, &m_vertexArray);
    }
    // The shader goes while the context is still current. Clearing m_failed below also lets a
    // later Draw try a failed build again.
    m_shader.reset();
    m_ready = false;
    m_failed = false;
}

} // namespace Engine::UI
