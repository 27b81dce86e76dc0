#pragma once

// The program as the player sees it, drawn on SDL's offscreen driver at a phone's size: the world
// draws only the frames a test keeps as pictures (screenshots/ in the build folder), so the frames
// between them cost no rendering.
#include "ProgramFixture.h"

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class ProgramShotFixture : public ProgramFixture, public ::testing::WithParamInterface<glm::ivec2> {
public:
    static std::string ShapeName(glm::ivec2 shape) { return std::to_string(shape.x) + "x" + std::to_string(shape.y); }

protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "2", 0); // the software renderer shares the machine
        Engine::WindowOptions windowOptions;
        windowOptions.width = GetParam().x;
        windowOptions.height = GetParam().y;
        windowOptions.offscreen = true;
        windowOptions.vsync = false;
        window = Engine::Window::Create(windowOptions);
        ASSERT_NE(window, nullptr);
        ProgramFixture::SetUp();
        options.phone = GetParam();
        folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (world)
            world->GetSystem<Engine::UI::UISystem>().ReleaseGraphics();
        ProgramFixture::TearDown();
        window.reset();
    }

    void LaunchDrawingOnDemand() {
        Launch();
        auto& ui = world->GetSystem<Engine::UI::UISystem>();
        renderer = &world->GetSystem<Engine::RenderSystem>();
        renderer->drawOnlyCapturedFrames = true;
        ui.DrawOver(*renderer);
    }
    // The next frame as a picture named "program-<name>-<width>x<height>.png".
    Engine::Bitmap Shot(const std::string& name) {
        const auto path = folder / ("program-" + name + "-" + ShapeName(GetParam()) + ".png");
        renderer->RequestScreenshot(path);
        StepFrames(1);
        auto image = Engine::Bitmap::LoadPng(path);
        EXPECT_TRUE(image.has_value()) << path;
        return image.value_or(Engine::Bitmap());
    }
    std::unique_ptr<Engine::Window> window;
    Engine::RenderSystem* renderer = nullptr;
    std::filesystem::path folder;
};
