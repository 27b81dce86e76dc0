// What the screen framework costs: building the gallery's screens (about 15 push buttons, five
// screens and the overlay) and one headless frame of them with every button alive, shining
// and pulsing, including the vertices the renderer would draw.
#include "devkit/gallery/UIGallery.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The gallery runs an application manager, which saves: keep that away from the player's folder.
void Prepare() {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    Engine::DataFolder::SetPath(std::filesystem::temp_directory_path() / "cornhole-bench-ui-gallery");
    Engine::Screen::SetSize(1080, 2340);
}

void BuildGallery(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        Engine::World world;
        Zibbet::UI::UIGallery::Build();
        Engine::HeadlessRunner(world).StepFrames(1); // wakes and registers everything
        benchmark::DoNotOptimize(world.liveComponentCount());
    }
}
BENCHMARK(BuildGallery)->Unit(benchmark::kMillisecond);

void GalleryFrame(benchmark::State& state) {
    Prepare();
    Engine::World world;
    Zibbet::UI::UIGallery::Build();
    Engine::HeadlessRunner runner(world);
    runner.StepFrames(90); // past the shine and pulse start delays
    auto& ui = world.GetSystem<Engine::UI::UISystem>();
    for (auto _ : state) {
        runner.StepFrames(1);
        benchmark::DoNotOptimize(ui.BuildFrame());
    }
}
BENCHMARK(GalleryFrame)->Unit(benchmark::kMicrosecond);

} // namespace
