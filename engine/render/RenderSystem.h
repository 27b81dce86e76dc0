#pragma once

#include "engine/core/System.h"
#include "engine/render/GlShader.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSettings.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class DirectionalLight;
class Mesh;
class MeshRenderer;
class ParticleSystem;

// What the last frame cost the renderer.
struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t particles = 0;
    double cpuMilliseconds = 0.0;
};

// Draws the world through the main camera after LateUpdate: shadows, sky, opaque meshes from near
// to far, transparent meshes from far to near, particles, then the overlay passes (the UI).
// Without a GL context (headless) it draws nothing and costs nothing.
class RenderSystem : public System {
public:
    using OverlayPass = std::function<void(int widthPixels, int heightPixels)>;
    using CaptureHandler = std::function<void(const Bitmap& frame)>;

    RenderSystem();
    ~RenderSystem() override;

    RenderSettings& settings() { return m_settings; }

    // Runs after the 3D pass, lowest order first, with the GL context current, the viewport over
    // the screen's part of the drawable (all of it unless the screen is letterboxed; the pass gets
    // its size in pixels), depth test and culling off, straight alpha blending on and the stencil
    // buffer (8 bits, for masks) cleared to 0. A pass may change any state; the next frame resets it.
    // cover, when given, says before the 3D pass what the overlay will hide with full opacity, in its
    // pixels (x, y from the viewport's bottom left, width, height; empty when nothing): the scene is
    // not stretched over what is hidden, nor drawn at all when all of it is.
    using CoverQuery = std::function<glm::ivec4(int widthPixels, int heightPixels)>;
    int AddOverlayPass(OverlayPass pass, int order = 0, CoverQuery cover = {});
    void RemoveOverlayPass(int id);

    // At the end of this frame's drawing (overlays included), of the screen's part of the window. Saving logs a warning when it fails;
    // headless there is no picture, which is logged once.
    void RequestScreenshot(const std::filesystem::path& path);
    // Screenshots asked for that could not be written: a program that was asked for pictures
    // fails when one is missing.
    int failedScreenshots() const { return m_failedScreenshots; }
    void RequestCapture(CaptureHandler onCaptured);
    // The picture drawn so far this frame, rows from the top: from the bottom-left corner, or of an
    // area (x, y from the bottom left, width, height).
    static Bitmap ReadFramebuffer(int width, int height);
    static Bitmap ReadFramebuffer(const glm::ivec4& area);

    const RenderStats& lastFrameStats() const { return m_stats; }

    // How the 3D scene is drawn: at a share of the screen's resolution (0.25 to 1) and with this many
    // samples per pixel (0: none). Other than full resolution without samples, the scene is drawn
    // into a picture of its own and stretched over the screen, while the overlays (the UI) still
    // draw at the screen's own resolution, sharp. A window with multisampling of its own needs none.
    // Samples are fewer where the multisampled buffers would take more than MAX_MULTISAMPLED_BYTES
    // (a phone-sized screen at full resolution has room for none).
    void SetSceneQuality(float scale, int samples);
    static constexpr std::int64_t MAX_MULTISAMPLED_BYTES = 32 << 20;
    float sceneScale() const { return m_sceneScale; }
    int sceneSamples() const { return m_sceneSamples; }

    // Tools and tests that only want pictures: frames nobody captures are not drawn.
    bool drawOnlyCapturedFrames = false;

    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(ParticleSystem& particles);
    void Unregister(ParticleSystem& particles);

    void OnRender() override;

private:
    struct FrameView;
    struct Programs;

    bool EnsurePrograms();
    void DrawShadows(const DirectionalLight* light, FrameView& view);
    void DrawSky(const FrameView& view, const DirectionalLight* light);
    void DrawMeshes(const FrameView& view, const DirectionalLight* light);
    void DrawParticles(const FrameView& view);
    void DrawOverlays(const glm::ivec4& viewport);
    bool EnsureSceneTarget(glm::ivec2 size, int samples);
    glm::ivec4 CoveredByOverlays(const glm::ivec4& viewport) const;
    void PresentScene(const glm::ivec4& viewport, const glm::ivec4& covered);
    void DeliverCaptures(const glm::ivec4& viewport);
    void SetFrameUniforms(const GlShader& shader, const FrameView& view, const DirectionalLight* light);
    void DrawRenderer(const GlShader& shader, const MeshRenderer& renderer, const glm::mat4& model, float shadowStrength);

    RenderSettings m_settings;
    std::unique_ptr<Programs> m_programs;
    std::vector<MeshRenderer*> m_renderers;
    std::vector<ParticleSystem*> m_particleSystems;
    struct Overlay {
        int id;
        int order;
        OverlayPass pass;
        CoverQuery cover;
    };
    std::vector<Overlay> m_overlays;
    int m_lastOverlayId = 0;
    std::vector<CaptureHandler> m_captures;
    RenderStats m_stats;
    float m_sceneScale = 1.0f;
    int m_sceneSamples = 0;
    bool m_warnedHeadlessCapture = false;
    int m_failedScreenshots = 0;
};

} // namespace Engine
