/*
 * Turns the registered mesh renderers and particle systems into one finished picture per OnRender
 * call. A frame works out what the overlays hide, then draws the shadow map, sky, meshes and
 * particles, presents them if they went into an offscreen picture, draws the overlays on top and
 * hands the pixels to waiting captures. The GL objects live in one Programs instance tied to a
 * context generation and are rebuilt when that number changes, while FrameView carries the camera
 * and shadow matrices from step to step. The steps share GL state and the depth buffer, so their
 * order matters: sky before meshes, opaque before transparent, particles after both.
 */
#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawCounters.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace Engine {

namespace {

// Width and height of the square depth texture in texels; the lit shader gets one texel as 1 /
// 1024 of the map.
constexpr int kShadowMapSize = 1024;

// Describes the Vertex struct to the vertex array that is bound, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. Location 1 is left disabled: the normal is not fed
// to the particle shader, which is why particle corners carry an empty one.
void AttachVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// The corners of a renderer's mesh bounds in world space.
std::array<glm::vec3, 8> WorldCorners(const MeshRenderer& renderer, const glm::mat4& model) {
    const glm::vec3 low = renderer.mesh->boundsMin(), high = renderer.mesh->boundsMax();
    std::array<glm::vec3, 8> corners;
    // The three low bits of i choose low or high for x, y and z. For example i = 5 (binary 101)
    // takes high.x, low.y and high.z.
    for (int i = 0; i < 8; ++i)
        corners[i] = glm::vec3(model * glm::vec4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1.0f));
    return corners;
}

// True when a sphere lies wholly outside one of the view's six clip planes.
bool OutsideView(const glm::mat4& viewProjection, const glm::vec3& centre, float radius) {
    // Each plane is the fourth row of the matrix plus or minus the row of an axis; glm indexes by
    // column first, hence [column][3]. Side 1 on the x axis gives the plane w + x = 0, the left
    // edge of the view, and side -1 gives w - x = 0, the right edge.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec4 plane;
            for (int column = 0; column < 4; ++column)
                plane[column] = viewProjection[column][3] + side * viewProjection[column][axis];
            // The planes are not unit length, so the signed distance is divided by the length of
            // the normal. A centre at distance -2 with radius 1.5 is outside, with radius 2.5 it
            // still reaches in.
            const float length = glm::length(glm::vec3(plane));
            if ((glm::dot(glm::vec3(plane), centre) + plane.w) / length < -radius)
                return true;
        }
    // False means only that no single plane rules the sphere out: one near a corner of the view
    // can pass and still not be seen, which costs a draw but loses nothing.
    return false;
}

} // namespace

// Everything GL that the renderer owns, made once per context.
struct RenderSystem::Programs {
    // The context these names belong to. GL names are plain numbers that a later context may hand
    // out again, so they mean something only while this equals the device's generation.
    std::uint64_t generation = 0;
    std::unique_ptr<GlShader> lit, depth, sky, particle, present;
    // Has no attributes; bound for the full-screen triangles, because a core profile refuses to
    // draw without a vertex array.
    GLuint emptyVertexArray = 0;
    GLuint particleVertexArray = 0, particleBuffer = 0;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    // The scene's own picture, made when first asked for: drawn into directly, or resolved into from
    // the multisampled one.
    GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    // These three are zero whenever multisampling is not in use; the sizes below tell what the
    // present storage was made for.
    GLuint multisampledFramebuffer = 0, multisampledColor = 0, multisampledDepth = 0;
    glm::ivec2 sceneSize{0};
    int sceneSamples = 0;
    // Scratch space for the quads of one particle system at a time, kept here so that its capacity
    // is reused from frame to frame.
    std::vector<Vertex> particleVertices;

    // Deletes the names only in the context that made them. Names that are still zero need no
    // check, since the glDelete functions ignore zero.
    ~Programs() {
        if (!GraphicsDevice::available() || GraphicsDevice::generation() != generation)
            return;
        glDeleteVertexArrays(1, &emptyVertexArray);
        glDeleteVertexArrays(1, &particleVertexArray);
        glDeleteBuffers(1, &particleBuffer);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        glDeleteFramebuffers(1, &multisampledFramebuffer);
        glDeleteRenderbuffers(1, &multisampledColor);
        glDeleteRenderbuffers(1, &multisampledDepth);
    }
};

// What the drawing steps need to know about the camera, filled in once per frame. The shadow
// fields keep their defaults unless DrawShadows really draws a map, so shadows being false also
// covers each of its early returns.
struct RenderSystem::FrameView {
    glm::vec3 cameraPosition{0.0f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
};

// Constructor and destructor are defaulted here, below the definition of Programs, because
// destroying the owning pointer needs the complete type.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

// Keeps the list sorted by order, so lower numbers are drawn first and higher ones land on top.
// The stable sort leaves passes of equal order in the sequence in which they were added. The
// returned id is what RemoveOverlayPass takes.
int RenderSystem::AddOverlayPass(OverlayPass pass, int order, CoverQuery cover) {
    const int id = ++m_lastOverlayId;
    m_overlays.push_back({id, order, std::move(pass), std::move(cover)});
    std::stable_sort(m_overlays.begin(), m_overlays.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

// An id that is not in the list changes nothing. A pass removed while the overlays are being drawn
// still runs in that frame, because DrawOverlays walks a copy.
void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(m_overlays, [id](const Overlay& overlay) { return overlay.id == id; });
}

// The file is written later, when the frame is delivered, so the path is captured by value. A
// failed save is logged and counted, not thrown.
void RenderSystem::RequestScreenshot(const std::filesystem::path& path) {
    RequestCapture([this, path](const Bitmap& frame) {
        if (frame.SavePng(path)) {
            Log::Info("Screenshot saved to " + path.string());
            return;
        }
        ++m_failedScreenshots;
        Log::Error("The screenshot could not be saved to " + path.string());
    });
}

// Queues the handler for the end of the next frame that is drawn. Without a graphics device the
// handler is dropped and never called, and the warning is logged only the first time.
void RenderSystem::RequestCapture(CaptureHandler onCaptured) {
    if (!GraphicsDevice::available()) {
        if (!m_warnedHeadlessCapture)
            Log::Warning("No screenshot: nothing is drawn without a window");
        m_warnedHeadlessCapture = true;
        return;
    }
    m_captures.push_back(std::move(onCaptured));
}

Bitmap RenderSystem::ReadFramebuffer(int width, int height) { return ReadFramebuffer({0, 0, width, height}); }

// Reads x, y, width, height in GL pixels, counted from the bottom left, out of the framebuffer
// currently bound for reading. Without a device, or with an empty area, the bitmap comes back as
// it was constructed.
Bitmap RenderSystem::ReadFramebuffer(const glm::ivec4& area) {
    const int width = area.z, height = area.w;
    Bitmap frame(width, height);
    if (!GraphicsDevice::available() || frame.empty())
        return frame;
    std::vector<std::uint8_t> bottomUp(frame.rgba.size());
    // Rows are packed without padding, which the stride below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first and the bitmap wants the top row first. With a height of 3,
    // row 0 is copied from row 2, row 1 from row 1 and row 2 from row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * stride, stride,
                    frame.rgba.data() + static_cast<std::size_t>(row) * stride);
    // Blending leaves partial alpha in the framebuffer; what the player sees is opaque.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    return frame;
}

// The lists keep bare addresses and own nothing, so an object must be unregistered before it is
// destroyed. Registering twice would draw it twice; unregistering removes every entry for it.
void RenderSystem::Register(MeshRenderer& renderer) { m_renderers.push_back(&renderer); }
void RenderSystem::Unregister(MeshRenderer& renderer) { std::erase(m_renderers, &renderer); }
void RenderSystem::Register(ParticleSystem& particles) { m_particleSystems.push_back(&particles); }
void RenderSystem::Unregister(ParticleSystem& particles) { std::erase(m_particleSystems, &particles); }

// Makes the GL objects on the first call and again after the context was replaced. Returns false
// when the scene's shaders are not usable.
bool RenderSystem::EnsurePrograms() {
    // A null lit shader marks a failed build. Since the generation was stored before compiling,
    // the failure is remembered and the shaders are not compiled again each frame, only with a new
    // context.
    if (m_programs && m_programs->generation == GraphicsDevice::generation())
        return m_programs->lit != nullptr;
    // The assignment below destroys the old Programs. Its destructor compares generations, and
    // deleting old names now could hit objects of the new context that were given the same
    // numbers.
    if (m_programs)
        m_programs->generation = 0; // the old context took its names with it
    m_programs = std::make_unique<Programs>();
    Programs& p = *m_programs;
    p.generation = GraphicsDevice::generation();
    p.lit = GlShader::Compile("lit", BuiltinShaders::kLitVertex, BuiltinShaders::kLitFragment);
    p.depth = GlShader::Compile("depth", BuiltinShaders::kDepthVertex, BuiltinShaders::kDepthFragment);
    p.sky = GlShader::Compile("sky", BuiltinShaders::kSkyVertex, BuiltinShaders::kSkyFragment);
    p.particle = GlShader::Compile("particle", BuiltinShaders::kParticleVertex, BuiltinShaders::kParticleFragment);
    p.present = GlShader::Compile("present", BuiltinShaders::kPresentVertex, BuiltinShaders::kPresentFragment);
    // The present shader is not required here: without it EnsureSceneTarget refuses and the scene
    // is drawn straight to the screen.
    if (!p.lit || !p.depth || !p.sky || !p.particle) {
        Log::Error("The renderer's shaders did not build; the 3D scene is not drawn");
        p.lit.reset();
        return false;
    }
    glGenVertexArrays(1, &p.emptyVertexArray);
    glGenVertexArrays(1, &p.particleVertexArray);
    glGenBuffers(1, &p.particleBuffer);
    glBindVertexArray(p.particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, p.particleBuffer);
    AttachVertexLayout();

    glGenTextures(1, &p.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, p.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With a compare mode set, sampling returns the outcome of comparing a reference depth with
    // the stored one instead of the depth itself. Together with linear filtering this blends
    // neighbouring outcomes and softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &p.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, p.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, p.shadowTexture, 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off; otherwise
    // some drivers report it as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Shadow map framebuffer is incomplete; drawing without shadows");
        // A zero name is the sign by which DrawShadows knows to leave shadows out; the rest of the
        // renderer carries on.
        glDeleteFramebuffers(1, &p.shadowFramebuffer);
        p.shadowFramebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Draws and delivers one frame. When it returns early, on a headless run or when only captured
// frames are wanted and none is waiting, the statistics of the last drawn frame stay in place.
void RenderSystem::OnRender() {
    if (!GraphicsDevice::available() || (drawOnlyCapturedFrames && m_captures.empty()))
        return;
    const auto started = std::chrono::steady_clock::now();
    m_stats = {};
    const int width = Screen::width(), height = Screen::height();
    const auto letterbox = Screen::letterbox();
    const glm::ivec4 viewport = letterbox ? letterbox->viewport() : glm::ivec4(0, 0, width, height);
    // Where an overlay hides the screen with full opacity the scene does not show; when it hides all
    // of it (a full-screen panel) the scene is not drawn.
    const glm::ivec4 covered = CoveredByOverlays(viewport);
    // The covered rectangle is relative to the viewport and already clipped to it, so comparing
    // the sizes is enough.
    const bool sceneHidden = covered.z >= viewport.z && covered.w >= viewport.w;
    if (EnsurePrograms()) {
        FrameView view;
        // A null camera switches off shadows, sky, meshes, particles and the offscreen picture
        // together; the clears below still happen.
        const Camera* camera = sceneHidden ? nullptr : Camera::main();
        const DirectionalLight* light = nullptr;
        // The first active light found lights the whole scene; further ones are not used.
        for (DirectionalLight* candidate : FindObjectsOfType<DirectionalLight>())
            if (candidate->isActiveAndEnabled()) {
                light = candidate;
                break;
            }
        if (camera) {
            view.cameraPosition = camera->transform().position();
            view.cameraRight = camera->transform().right();
            view.cameraUp = camera->transform().up();
            view.view = camera->ViewMatrix();
            view.projection = camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
            view.viewProjection = view.projection * view.view;
            // Comes before the screen is bound because it switches to its own framebuffer and
            // viewport. It also fills in the shadow matrix that the meshes need later.
            DrawShadows(light, view);
        }
        // Whatever the last frame's overlays left behind must not clip or mask this one.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // glClear obeys the scissor and the colour, depth and stencil masks, so these must be
        // reset before the clears below, not just before the draws.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearStencil(0);
        if (letterbox) { // the bars around a screen that does not fill the window
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
        // glClear ignores the viewport; without the scissor the background colour would also fill
        // the black bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
        // With the scene hidden, camera is null by choice, so the main camera is asked again for
        // its background colour alone.
        const Camera* shown = sceneHidden ? Camera::main() : camera;
        const glm::vec4 background = shown ? shown->backgroundColor : glm::vec4(0, 0, 0, 1);
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(viewport.z, viewport.w) * m_sceneScale)),
                                              glm::ivec2(1));
        // Multisampled buffers take several bytes a sample: past a budget, fewer samples (or none).
        int samples = m_sceneSamples;
        // Eight bytes a sample are 4 for RGBA8 colour and 4 for depth with stencil. At 1920 × 1080
        // with 4 samples that is 66,355,200 bytes; if this is over the budget, 2 samples are
        // tried, then 1. The 64-bit cast keeps the product from overflowing an int.
        while (samples > 1 && static_cast<std::int64_t>(sceneSize.x) * sceneSize.y * samples * 8 > MAX_MULTISAMPLED_BYTES)
            samples /= 2;
        // One sample is the same as no multisampling, and zero is the value EnsureSceneTarget
        // takes for that.
        samples = samples > 1 ? samples : 0;
        // At full scale without multisampling the detour is pointless, so the scene goes straight
        // to the screen, whose viewport is already set. The same happens when the target cannot be
        // made.
        const bool ownPicture = camera && (m_sceneScale < 1.0f || samples > 0) && EnsureSceneTarget(sceneSize, samples);
        if (ownPicture) {
            glBindFramebuffer(GL_FRAMEBUFFER, m_programs->sceneSamples > 0 ? m_programs->multisampledFramebuffer
                                                                           : m_programs->sceneFramebuffer);
            glViewport(0, 0, sceneSize.x, sceneSize.y);
            // Reuses the clear colour set for the screen, so the background matches when no sky is
            // drawn.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (camera) {
            if (m_settings.skybox)
                DrawSky(view, light);
            DrawMeshes(view, light);
            DrawParticles(view);
        }
        if (ownPicture)
            PresentScene(viewport, covered);
    }
    // Outside the block above, so overlays still appear when the scene's shaders did not build.
    // Captures follow them, so that a screenshot includes the overlays.
    DrawOverlays(viewport);
    DeliverCaptures(viewport);
    // Time spent on the CPU issuing the frame, including overlay passes and capture handlers; it
    // is not a measure of when the GPU finishes.
    m_stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Takes effect with the next frame, which rebuilds its target if the size or sample count differs.
// Out-of-range requests are pulled in: a scale of 0.1 becomes 0.25 and 32 samples become 16.
void RenderSystem::SetSceneQuality(float scale, int samples) {
    m_sceneScale = std::clamp(scale, 0.25f, 1.0f);
    m_sceneSamples = std::clamp(samples, 0, 16);
}

// Makes the offscreen picture fit the size and sample count, reusing the existing one when both
// match. Needs EnsurePrograms to have succeeded. When it has to rebuild, it leaves the screen's
// framebuffer bound, so the caller must bind the target itself.
bool RenderSystem::EnsureSceneTarget(glm::ivec2 size, int samples) {
    Programs& p = *m_programs;
    if (!p.present)
        return false;
    if (p.sceneFramebuffer && p.sceneSize == size && p.sceneSamples == samples)
        return true;
    if (!p.sceneFramebuffer) {
        glGenFramebuffers(1, &p.sceneFramebuffer);
        glGenTextures(1, &p.sceneColor);
        glGenRenderbuffers(1, &p.sceneDepth);
    }
    p.sceneSize = size;
    p.sceneSamples = samples;
    // On a change of size the same names get new storage; nothing is deleted and generated again.
    glBindTexture(GL_TEXTURE_2D, p.sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, p.sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, p.sceneFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.sceneDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The single-sample framebuffer above is needed in this case too: it receives the resolved
    // samples, and its texture is what PresentScene stretches.
    if (complete && samples > 0) {
        if (!p.multisampledFramebuffer) {
            glGenFramebuffers(1, &p.multisampledFramebuffer);
            glGenRenderbuffers(1, &p.multisampledColor);
            glGenRenderbuffers(1, &p.multisampledDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, p.multisampledColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, p.multisampledDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, p.multisampledFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, p.multisampledColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.multisampledDepth);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (samples == 0 && p.multisampledFramebuffer) { // their memory goes back as soon as they are not used
        glDeleteFramebuffers(1, &p.multisampledFramebuffer);
        glDeleteRenderbuffers(1, &p.multisampledColor);
        glDeleteRenderbuffers(1, &p.multisampledDepth);
        p.multisampledFramebuffer = p.multisampledColor = p.multisampledDepth = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("The scene's own framebuffer is incomplete; drawing the scene straight to the screen");
        // Falling back to full scale and no samples stops OnRender from asking again each frame,
        // until SetSceneQuality is called. The zero size can never match a request, which is at
        // least 1 × 1, so a later attempt rebuilds everything.
        m_sceneScale = 1.0f;
        m_sceneSamples = 0;
        p.sceneSize = glm::ivec2(0);
    }
    return complete;
}

// Returns the largest rectangle hidden by one single pass, relative to the viewport, or an empty
// one. Rectangles are not joined: two passes that hide one half each do not count as hiding the
// whole screen.
glm::ivec4 RenderSystem::CoveredByOverlays(const glm::ivec4& viewport) const {
    glm::ivec4 largest(0);
    for (const Overlay& overlay : m_overlays) {
        if (!overlay.cover)
            continue;
        try {
            glm::ivec4 covered = overlay.cover(viewport.z, viewport.w);
            // Clips the claim to the viewport. In 800 × 600, a claim of x = -50, y = 0, 900 × 600
            // becomes 0, 0, 800 × 600. One lying wholly outside would give a negative size, which
            // the maximum turns into zero.
            const glm::ivec2 low = glm::max(glm::ivec2(covered), glm::ivec2(0));
            const glm::ivec2 high = glm::min(glm::ivec2(covered) + glm::ivec2(covered.z, covered.w), glm::ivec2(viewport.z, viewport.w));
            covered = glm::ivec4(low, glm::max(high - low, glm::ivec2(0)));
            if (covered.z * covered.w > largest.z * largest.w)
                largest = covered;
        } catch (const std::exception& error) {
            // A pass that throws counts as hiding nothing, so the worst outcome is that too much
            // of the scene is drawn.
            Log::Error(std::string("An overlay pass could not say what it covers: ") + error.what());
        }
    }
    return largest;
}

// Stretches the offscreen picture over the viewport, leaving out what the overlays will hide if
// that is large enough. Call it only after EnsureSceneTarget has returned true and the scene has
// been drawn.
void RenderSystem::PresentScene(const glm::ivec4& viewport, const glm::ivec4& covered) {
    const Programs& p = *m_programs;
    if (p.sceneSamples > 0) { // resolve the samples into the picture that is stretched
        glBindFramebuffer(GL_READ_FRAMEBUFFER, p.multisampledFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.sceneFramebuffer);
        // Resolving a multisampled framebuffer needs source and destination of equal size, so the
        // stretching is left to the textured draw below.
        glBlitFramebuffer(0, 0, p.sceneSize.x, p.sceneSize.y, 0, 0, p.sceneSize.x, p.sceneSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_programs->present->Use();
    m_programs->present->SetInt("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_programs->sceneColor);
    DrawCounters::CountBind();
    glBindVertexArray(m_programs->emptyVertexArray);
    // Around what the overlays will hide (when that is worth more draws): the strips below, above,
    // left and right of it, each the same stretched picture cut by the scissor.
    const std::int64_t hidden = static_cast<std::int64_t>(covered.z) * covered.w;
    // Below an eighth of the viewport one full draw is used. In 800 × 600, which is 480,000
    // pixels, the hidden part must reach 60,000 before the strips are worth it.
    if (hidden * 8 < static_cast<std::int64_t>(viewport.z) * viewport.w) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        DrawCounters::CountDraw();
        ++m_stats.drawCalls;
        return;
    }
    // Moves the covered rectangle from viewport coordinates to the window coordinates that the
    // scissor uses.
    const glm::ivec2 low = glm::ivec2(viewport) + glm::ivec2(covered), high = low + glm::ivec2(covered.z, covered.w);
    const glm::ivec2 end = glm::ivec2(viewport) + glm::ivec2(viewport.z, viewport.w);
    const glm::ivec4 strips[4] = {{viewport.x, viewport.y, viewport.z, low.y - viewport.y},
                                  {viewport.x, high.y, viewport.z, end.y - high.y},
                                  {viewport.x, low.y, low.x - viewport.x, covered.w},
                                  {high.x, low.y, end.x - high.x, covered.w}};
    glEnable(GL_SCISSOR_TEST);
    // Strips without area are skipped. A panel over the left 200 pixels of an 800 × 600 viewport
    // leaves only the right strip, 600 × 600, so a single draw does it. The viewport stays whole,
    // so each strip shows its proper part of the picture.
    for (const glm::ivec4& strip : strips) {
        if (strip.z <= 0 || strip.w <= 0)
            continue;
        glScissor(strip.x, strip.y, strip.z, strip.w);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        DrawCounters::CountDraw();
        ++m_stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Draws the depth of the casters as seen from the light, and stores the matrix that leads from
// world space into the map. Casters outside the camera's view are kept, since their shadows may
// fall into it.
void RenderSystem::DrawShadows(const DirectionalLight* light, FrameView& view) {
    Programs& p = *m_programs;
    if (!light || !light->shadows || light->shadowStrength <= 0.0f || !p.shadowFramebuffer)
        return;
    // Fit the light's box around everything that casts, so the map's texels go where shadows are.
    const glm::vec3 direction = light->direction();
    // A light pointing almost straight down or up is nearly parallel to the y axis, and lookAt
    // cannot build a basis from parallel vectors, so z serves as up instead.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye can stay at the origin because the projection is orthographic and its box is fitted
    // to the casters afterwards; only the direction matters.
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    // Starts inside out, so the first corner sets both ends.
    glm::vec3 low(1e30f), high(-1e30f);
    std::vector<std::pair<const MeshRenderer*, glm::mat4>> casters;
    for (const MeshRenderer* renderer : m_renderers) {
        if (!renderer->castShadows || !renderer->mesh || !renderer->material || renderer->material->transparent() ||
            renderer->mesh->indices().empty())
            continue;
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        for (const glm::vec3& corner : WorldCorners(*renderer, model)) {
            const glm::vec3 inLight(lightView * glm::vec4(corner, 1.0f));
            low = glm::min(low, inLight);
            high = glm::max(high, inLight);
        }
        casters.emplace_back(renderer, model);
    }
    if (casters.empty())
        return;
    // Keeps casters off the map's border: casters 10 units across get 0.05 × 10 + 0.05 = 0.55 on
    // each side. The constant part keeps the box from collapsing when the casters have no extent.
    const float margin = 0.05f * std::max(high.x - low.x, high.y - low.y) + 0.05f;
    const glm::mat4 lightProjection =
        glm::orthoLH_NO(low.x - margin, high.x + margin, low.y - margin, high.y + margin, low.z - 1.0f, high.z + margin);
    const glm::mat4 lightViewProjection = lightProjection * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, p.shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // thin parts (the deck) cast from both sides
    glClear(GL_DEPTH_BUFFER_BIT);
    p.depth->Use();
    p.depth->SetMat4("uViewProjection", lightViewProjection);
    for (const auto& [renderer, model] : casters) {
        p.depth->SetMat4("uModel", model);
        renderer->mesh->Draw();
    }
    // Clip space runs from -1 to 1 and texture coordinates and depth from 0 to 1, so halve and
    // then add a half: -1 becomes 0, 0 becomes 0.5, 1 becomes 1.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    view.shadowMatrix = toTexture * lightViewProjection;
    view.shadows = true;
}

// Fills the picture behind everything else. It neither tests nor writes depth, so whatever is
// drawn afterwards covers it; DrawMeshes switches both back on.
void RenderSystem::DrawSky(const FrameView& view, const DirectionalLight* light) {
    const GlShader& sky = *m_programs->sky;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky.Use();
    // The sky turns with the camera but never moves with it.
    const glm::mat4 rotationOnly = view.projection * glm::mat4(glm::mat3(view.view));
    sky.SetMat4("uInverseViewProjection", glm::inverse(rotationOnly));
    sky.SetVec3("uCameraPosition", glm::vec3(0.0f));
    sky.SetVec3("uTop", m_settings.skyTop);
    sky.SetVec3("uHorizon", m_settings.skyHorizon);
    sky.SetVec3("uBottom", m_settings.skyBottom);
    sky.SetFloat("uExponent", std::max(m_settings.skyExponent, 0.01f));
    // The light's direction is the way it travels, so the sun stands the opposite way. Without a
    // light the sun has neither colour nor size, and the direction is a mere placeholder.
    sky.SetVec3("uSunDirection", light ? -light->direction() : glm::vec3(0, 1, 0));
    sky.SetVec3("uSunColor", light ? light->color * light->intensity : glm::vec3(0.0f));
    sky.SetFloat("uSunSize", light ? m_settings.sunSize : 0.0f);
    glBindVertexArray(m_programs->emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    DrawCounters::CountDraw();
    ++m_stats.drawCalls;
}

// Sets what stays the same for all meshes of the frame, so it runs once before the DrawRenderer
// calls. The shader must already be in use.
void RenderSystem::SetFrameUniforms(const GlShader& shader, const FrameView& view, const DirectionalLight* light) {
    shader.SetMat4("uViewProjection", view.viewProjection);
    shader.SetVec3("uCameraPosition", view.cameraPosition);
    shader.SetVec3("uLightDirection", light ? -light->direction() : glm::vec3(0, 1, 0));
    shader.SetVec3("uLightColor", light ? light->color * light->intensity : glm::vec3(0.0f));
    shader.SetVec3("uAmbientSky", m_settings.ambientSky);
    shader.SetVec3("uAmbientGround", m_settings.ambientGround);
    shader.SetVec2("uFogRange", {m_settings.fogStart, m_settings.fogEnd});
    shader.SetMat4("uShadowMatrix", view.shadowMatrix);
    shader.SetVec2("uShadowTexel", glm::vec2(1.0f / kShadowMapSize));
    shader.SetInt("uTexture", 0);
    // Unit 0 is for the material's texture, which changes from mesh to mesh; unit 1 keeps the
    // shadow map for the whole pass.
    shader.SetInt("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_programs->shadowTexture);
    DrawCounters::CountBind();
}

void RenderSystem::DrawRenderer(const GlShader& shader, const MeshRenderer& renderer, const glm::mat4& model,
                                float shadowStrength) {
    const Material& material = *renderer.material;
    shader.SetMat4("uModel", model);
    // The inverse transpose keeps normals perpendicular under uneven scaling. With a scale of (2,
    // 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), which is still at right angles to the
    // surface direction (1, -1, 0) stretched to (2, -1, 0).
    shader.SetMat4("uNormalMatrix", glm::transpose(glm::inverse(model)));
    shader.SetVec4("uColor", material.color);
    shader.SetVec3("uEmission", material.emission);
    shader.SetFloat("uUnlit", material.unlit ? 1.0f : 0.0f);
    shader.SetFloat("uSpecular", material.specular);
    shader.SetFloat("uSmoothness", material.smoothness);
    shader.SetVec4("uUvTransform", {material.textureScale, material.textureOffset});
    // The fourth component is the fog switch: scene and material must both want fog.
    shader.SetVec4("uFogColor", {m_settings.fogColor, m_settings.fog && material.fog ? 1.0f : 0.0f});
    shader.SetFloat("uShadowStrength", renderer.receiveShadows ? shadowStrength : 0.0f);
    (material.texture ? material.texture : Texture::White())->Bind(0);
    // Culling and winding are set for each mesh, because the one before may have left either value
    // behind.
    material.doubleSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
    // A mirroring scale turns the winding over; the view is left-handed, so fronts are clockwise.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    renderer.mesh->Draw();
    ++m_stats.drawCalls;
    m_stats.triangles += renderer.mesh->triangleCount();
}

// Culls the meshes against the view, sorts the rest and draws opaque ones before transparent ones,
// which need the finished depth and colour behind them.
void RenderSystem::DrawMeshes(const FrameView& view, const DirectionalLight* light) {
    const GlShader& lit = *m_programs->lit;
    lit.Use();
    SetFrameUniforms(lit, view, light);
    struct Item {
        const MeshRenderer* renderer;
        glm::mat4 model;
        float distance;
    };
    std::vector<Item> opaque, transparent;
    for (const MeshRenderer* renderer : m_renderers) {
        if (!renderer->mesh || !renderer->material)
            continue;
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const glm::vec3 centre(model * glm::vec4((renderer->mesh->boundsMin() + renderer->mesh->boundsMax()) * 0.5f, 1.0f));
        // A sphere around the bounds is tested instead of the box. Its radius is half the diagonal
        // times the largest axis scale, so uneven scaling cannot make it too small: a unit cube
        // scaled by (2, 1, 1) gets 0.5 × 1.732 × 2, about 1.73.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float radius = 0.5f * glm::length(renderer->mesh->boundsMax() - renderer->mesh->boundsMin()) * scale;
        if (OutsideView(view.viewProjection, centre, radius))
            continue;
        const float distance = glm::length(centre - view.cameraPosition);
        (renderer->material->transparent() ? transparent : opaque).push_back({renderer, model, distance});
    }
    // Near to far lets the depth test skip hidden pixels; blending needs far to near.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Stable, so transparent meshes at equal distance keep their registration order and do not
    // swap from frame to frame.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const float shadowStrength = view.shadows && light ? light->shadowStrength : 0.0f;
    for (const Item& item : opaque)
        DrawRenderer(lit, *item.renderer, item.model, shadowStrength);
    // Transparent surfaces are still hidden by opaque ones, but writing their own depth would cut
    // away others blended later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const Item& item : transparent) {
        if (item.renderer->material->blendMode == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawRenderer(lit, *item.renderer, item.model, shadowStrength);
    }
    // The mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Draws each system as camera-facing quads built here on the CPU in world space, so no model
// matrix is needed. Depth is tested against the meshes but not written.
void RenderSystem::DrawParticles(const FrameView& view) {
    Programs& p = *m_programs;
    std::vector<const ParticleSystem*> systems;
    for (const ParticleSystem* system : m_particleSystems)
        if (system->particleCount() > 0)
            systems.push_back(system);
    if (systems.empty())
        return;
    auto distance = [&](const ParticleSystem* system) {
        return glm::length(system->transform().position() - view.cameraPosition);
    };
    // Whole systems are sorted far to near by the position of their object; the particles within
    // one are drawn in stored order.
    std::sort(systems.begin(), systems.end(), [&](auto* a, auto* b) { return distance(a) > distance(b); });

    p.particle->Use();
    p.particle->SetMat4("uViewProjection", view.viewProjection);
    p.particle->SetVec3("uCameraPosition", view.cameraPosition);
    p.particle->SetVec4("uFogColor", {m_settings.fogColor, m_settings.fog ? 1.0f : 0.0f});
    p.particle->SetVec2("uFogRange", {m_settings.fogStart, m_settings.fogEnd});
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(p.particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, p.particleBuffer);
    for (const ParticleSystem* system : systems) {
        auto& vertices = p.particleVertices;
        vertices.clear();
        for (const Particle& particle : system->particles()) {
            const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
            // Size moves in a straight line from full to endSizeScale. A particle of size 0.2 with
            // an end scale of 0.5 has at half its life a half-width of 0.1 × 0.75 = 0.075.
            const float half = 0.5f * particle.size * (1.0f + (system->endSizeScale - 1.0f) * life);
            glm::vec4 color = particle.color;
            // The end alpha scales the particle's own alpha: 0.8 with an end value of 0 is 0.4 at
            // half life.
            color.a *= 1.0f + (system->endAlpha - 1.0f) * life;
            // Turns the camera's right and up axes by the rotation, already scaled to half the
            // size, so the quad spins in the view plane and still faces the camera.
            const float c = std::cos(particle.rotation) * half, s = std::sin(particle.rotation) * half;
            const glm::vec3 right = view.cameraRight * c + view.cameraUp * s;
            const glm::vec3 up = view.cameraUp * c - view.cameraRight * s;
            const Vertex corners[4] = {
                {particle.position - right - up, {}, {0, 0}, color},
                {particle.position + right - up, {}, {1, 0}, color},
                {particle.position + right + up, {}, {1, 1}, color},
                {particle.position - right + up, {}, {0, 1}, color},
            };
            for (int index : {0, 1, 2, 0, 2, 3})
                vertices.push_back(corners[index]);
        }
        if (system->additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        p.particle->SetFloat("uRound", system->round ? 1.0f : 0.0f);
        // Replaces the whole storage for each system, so the driver can supply fresh memory
        // instead of waiting for the previous draw to finish reading.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        DrawCounters::CountDraw();
        ++m_stats.drawCalls;
        m_stats.particles += system->particleCount();
    }
    glDepthMask(GL_TRUE);
}

// Runs the passes in order over the finished scene, in the screen's framebuffer. Each is told the
// size of the viewport, not of the window.
void RenderSystem::DrawOverlays(const glm::ivec4& viewport) {
    if (m_overlays.empty())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    const int width = viewport.z, height = viewport.w;
    const auto overlays = m_overlays; // a pass may add or remove passes
    for (const Overlay& overlay : overlays) {
        // Set again before each pass, since the one before may have changed any of it.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        try {
            overlay.pass(width, height);
        } catch (const std::exception& error) {
            // One failing pass is logged and the next ones still run.
            Log::Error(std::string("An overlay pass failed: ") + error.what());
        }
    }
    glDepthMask(GL_TRUE);
}

// Reads the viewport once, without any bars around it, and gives the same bitmap to every waiting
// handler.
void RenderSystem::DeliverCaptures(const glm::ivec4& viewport) {
    if (m_captures.empty())
        return;
    const Bitmap frame = ReadFramebuffer(viewport);
    // The list is emptied before the handlers run, so one that requests another capture joins the
    // next frame's list instead of changing the one being walked.
    auto captures = std::move(m_captures);
    m_captures.clear();
    for (auto& capture : captures)
        capture(frame);
}

} // namespace Engine
