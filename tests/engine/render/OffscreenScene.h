#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>

// A world drawn in a window on SDL's offscreen driver, with a camera at the origin looking
// along +z. Each test renders frames and checks pixels of the saved screenshot.
class OffscreenScene : public ::testing::Test {
protected:
    void SetUp() override { Open(160, 240); }

    void Open(int width, int height, bool gles = false) {
        world.reset();
        window.reset();
        Engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.vsync = false;
        options.gles = gles;
        options.msaaSamples = 0; // exact pixels, and quicker on a software rasteriser
        window = Engine::Window::Create(options);
        ASSERT_NE(window, nullptr) << "the offscreen video driver should give a GL context";
        world = std::make_unique<Engine::World>();
        auto& cameraObject = Engine::GameObject::Create("Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->fieldOfView = 60.0f;
    }

    Engine::RenderSystem& renderer() { return world->GetSystem<Engine::RenderSystem>(); }

    // Steps the frames, saves a screenshot of the last one and reads it back from the PNG.
    Engine::Bitmap RenderToPng(int frames = 1, const char* name = "frame.png") {
        const auto path = Engine::DataFolder::Path() / name;
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1)
                renderer().RequestScreenshot(path);
            world->Step(1.0f / 60.0f);
        }
        auto image = Engine::Bitmap::LoadPng(path);
        EXPECT_TRUE(image.has_value()) << "the screenshot should be a readable PNG";
        return image.value_or(Engine::Bitmap());
    }

    void TearDown() override {
        world.reset();
        window.reset();
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::World> world;
    Engine::Camera* camera = nullptr;
};
