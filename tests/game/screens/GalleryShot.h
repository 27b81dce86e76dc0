#pragma once
// One gallery entry drawn for real on SDL's offscreen driver over a started application manager with
// the shipped catalogue, and its picture read back. Screenshot tests of the screens share it.
#include "content/GameAssets.h"
#include "content/GameAssetsLoader.h"
#include "core/ApplicationManager.h"
#include "devkit/gallery/UIGallery.h"

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace GalleryShot {

using Entries = std::function<std::vector<Zibbet::UI::UIGallery::Entry>()>;

// Builds entry `index` of what `entries` makes (inside the shot's world, after the application
// manager), runs `steps` frames of `stepSeconds` and keeps the last one at `path`.
inline std::optional<Engine::Bitmap> Render(const Entries& entries, std::size_t index, glm::ivec2 size,
                                            const std::filesystem::path& path, int steps = 45,
                                            float stepSeconds = 1.0f / 60.0f) {
    Engine::WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    options.offscreen = true;
    options.vsync = false;
    auto window = Engine::Window::Create(options);
    if (!window)
        return std::nullopt;
    {
        Engine::World world;
        auto& ui = world.GetSystem<Engine::UI::UISystem>();
        auto& renderer = world.GetSystem<Engine::RenderSystem>();
        renderer.AddOverlayPass([&ui](int width, int height) { ui.Render(width, height); });
        Zibbet::GameAssets assets = Zibbet::GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
        {
            Engine::ConstructionScope scope;
            Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
                &assets;
        }
        world.Step(1.0f / 60.0f);
        Zibbet::UI::UIGallery::Build(Zibbet::UI::UIGallery::View::Entry, entries(), index);
        for (int step = 0; step < steps; ++step) {
            if (step == steps - 1)
                renderer.RequestScreenshot(path);
            world.Step(stepSeconds);
        }
        ui.ReleaseGraphics();
    }
    return Engine::Bitmap::LoadPng(path);
}

} // namespace GalleryShot
