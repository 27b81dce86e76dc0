// CPU time of one rendered frame: 50 lit meshes, 4 particle systems, 200 UI elements, shadows, sky and fog, drawn
// on SDL's offscreen driver (Mesa llvmpipe here), against the same world stepped headless.
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/DirectionalLight.h"
#include "match/visuals/BoardMeshes.h"

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

using namespace Engine;

namespace {

// 200 UI elements over the scene, as a busy screen has: rounded cards with labels and icons.
void BuildInterface() {
    // Creates 100 cards with one label each, which makes the 200 elements. Like BuildScene, it
    // takes no world, so the caller must have constructed one first.
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<UI::Canvas>();
    const auto card = UI::ProceduralSprites::RoundedRect(40);
    const auto coin = UI::ProceduralSprites::Coin(96);
    for (int i = 0; i < 100; ++i) {
        auto& object = GameObject::Create("Card", &canvas.transform());
        auto& rect = UI::RectTransform::Of(object);
        rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
        // Ten cards to a row, measured from the top left corner with y going down as negative.
        // Card 37 is column 7, row 3: x = 70 + 7 * 115 = 875, y = -90 - 3 * 120 = -450. Steps of
        // 115 and 120 leave gaps of 10 and 15 around the 105 wide cards.
        rect.anchoredPosition = {70.0f + static_cast<float>(i % 10) * 115.0f, -90.0f - static_cast<float>(i / 10) * 120.0f};
        rect.sizeDelta = {105.0f, 105.0f};
        auto& image = object.AddComponent<UI::Image>();
        // Alternates 50 sliced cards with 50 simple coins, so both image types and two sprites are
        // mixed through the whole canvas.
        image.sprite = i % 2 ? coin : card;
        image.type = i % 2 ? UI::Image::Type::Simple : UI::Image::Type::Sliced;
        auto& label = GameObject::Create("Label", &object.transform());
        UI::RectTransform::Of(label).Stretch();
        auto& text = label.AddComponent<UI::Text>();
        // Gives labels of one to four digits, from 0 to 3663.
        text.text = std::to_string(i * 37);
        text.fontSize = 36.0f;
        text.alignment = UI::TextAnchor::MiddleCenter;
    }
}

void BuildScene() {
    RenderSettings& look = RenderSettings::Current();
    look.fog = true;
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<DirectionalLight>();
    // The ground is the fiftieth mesh, beside the 49 made in the loop below.
    GameObject::Create("Ground").AddComponent<MeshRenderer>(MeshFactory::Plane({60, 60}), Material::Create({0.3f, 0.6f, 0.25f, 1}));
    // Four shapes shared by all 49 objects, while each object gets a material of its own.
    const std::shared_ptr<Mesh> meshes[] = {MeshFactory::RoundedBox({0.6f, 0.4f, 0.6f}, 0.08f), MeshFactory::Sphere(0.3f),
                                            MeshFactory::Capsule(0.2f, 0.9f), Zibbet::BoardMeshes::CornholeDeck()};
    for (int i = 0; i < 49; ++i) {
        auto& object = GameObject::Create("Mesh");
        // A 7 by 7 grid: x runs from -3 to 3 and z from 2 to 8. Object 48 has column 6 and row 6,
        // so it stands at x = 3, z = 8.
        object.transform().SetPosition({static_cast<float>(i % 7) - 3.0f, 0.5f, 2.0f + static_cast<float>(i / 7)});
        // Every fifth object, 10 of the 49, has an alpha of 0.6 and the rest are opaque. Red goes
        // through eight steps from 0.2 to 0.9.
        object.AddComponent<MeshRenderer>(meshes[i % 4], Material::Create({0.2f + 0.1f * static_cast<float>(i % 8), 0.4f, 0.8f, i % 5 == 0 ? 0.6f : 1.0f}));
    }
    for (int i = 0; i < 4; ++i) {
        auto& emitter = GameObject::Create("Particles");
        // Four emitters in a row at x = -3, -1, 1 and 3, within the depth of the mesh grid.
        emitter.transform().SetPosition({static_cast<float>(i) * 2.0f - 3.0f, 1.0f, 5.0f});
        emitter.transform().SetEulerAngles({-90, 0, 0});
        auto& particles = emitter.AddComponent<ParticleSystem>();
        particles.looping = true;
        particles.rateOverTime = 60.0f;
        particles.startLifetime = {1.5f, 2.0f};
        particles.gravityModifier = 0.3f;
    }
    auto& camera = GameObject::Create("Camera");
    // Stands in front of the grid, at z = -3, and looks through it towards z = 6.
    camera.transform().SetPosition({0, 2.5f, -3.0f});
    camera.transform().LookAt({0, 0.5f, 6.0f});
    camera.AddComponent<Camera>();
    BuildInterface();
}

void RenderedFrame(benchmark::State& state) {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    auto window = Window::Create(options);
    if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    {
        // Lives in an inner block so that it is destroyed before the window that holds the GL
        // context.
        World world;
        auto& ui = world.GetSystem<UI::UISystem>();
        // The pass keeps a reference to ui, which the same world owns, so it stays valid as long
        // as the render system can call it.
        world.GetSystem<RenderSystem>().AddOverlayPass([&ui](int width, int height) { ui.Render(width, height); });
        BuildScene();
        for (int i = 0; i < 60; ++i) // warm up: particle systems fill, GL uploads everything
            world.Step(1.0f / 60.0f);
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            // Without this wait, drawing that GL has only queued could fall outside the iteration
            // that caused it.
            glFinish();
        }
        // Frees the UI's GL objects while the context still exists.
        ui.ReleaseGraphics();
        // A reference into the world, so the counters are copied out before the block ends. They
        // describe the last frame alone, render_ms included, and are not averages over the run.
        const RenderStats& stats = world.GetSystem<RenderSystem>().lastFrameStats();
        state.counters["draws"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["particles"] = static_cast<double>(stats.particles);
        state.counters["render_ms"] = stats.cpuMilliseconds;
    }
}

// Same scene, same 60 warm-up steps of 1/60 s, but no window and no overlay pass. Comparing it
// with RenderedFrame shows what drawing adds; mind that the two report in different units.
void HeadlessFrame(benchmark::State& state) {
    World world;
    BuildScene();
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 60.0f);
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
}

} // namespace

BENCHMARK(RenderedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);
