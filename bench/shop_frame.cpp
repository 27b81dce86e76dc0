// What the shop costs: opening it from the main menu the first time in a run (the catalogue is
// sorted, the preview stage and its models are built) and every later time, and one headless
// frame with the shop open, its preview turning and the effect preview looping, including the
// vertices the UI would draw.
#include "content/GameAssets.h"
#include "content/GameAssetsLoader.h"
#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "screens/menu/MainPanel.h"
#include "screens/MainSceneBuilder.h"
#include "screens/shop/ShopV2Panel.h"
#include "ui/MainSceneUIManager.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using Zibbet::Scene::MainScene::UI::MainPanel;
using Zibbet::Scene::MainScene::UI::ShopV2Panel;

// The main scene over the shipped catalogue with the menu up, in a data folder of its own.
struct MenuScene {
    MenuScene() : runner(world) {
        Engine::Log::SetLevel(Engine::Log::Level::Error);
        Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
        Engine::DataFolder::SetPath(std::filesystem::temp_directory_path() / "cornhole-bench-shop");
        Engine::Screen::SetSize(1242, 2688);
        assets = Zibbet::GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
        Zibbet::MatchTemplates::RegisterAll(world, assets);
        {
            Engine::ConstructionScope scope;
            Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
                &assets;
        }
        runner.StepFrames(2);
        Zibbet::ApplicationManager::config().OnRemoteSettingsUpdate();
        scene = Zibbet::Scene::MainScene::UI::MainSceneBuilder::Build();
        for (int i = 0; i < 300 && !dynamic_cast<MainPanel*>(scene.ui->currentPanel()); ++i)
            runner.StepFrames(1);
        runner.StepFrames(60);
    }
    // Opens the shop as its button does and runs the frame that shows it.
    ShopV2Panel* OpenShop() {
        auto* shop = scene.ui->OpenPanel<ShopV2Panel>();
        runner.StepFrames(1);
        return shop;
    }
    void BackToMenu() {
        if (auto* shop = dynamic_cast<ShopV2Panel*>(scene.ui->currentPanel()))
            shop->OnBackButtonPressed();
        for (int i = 0; i < 120 && !dynamic_cast<MainPanel*>(scene.ui->currentPanel()); ++i)
            runner.StepFrames(1);
        runner.StepFrames(5);
    }

    Zibbet::GameAssets assets;
    Engine::World world;
    Engine::HeadlessRunner runner;
    Zibbet::Scene::MainScene::UI::MainSceneBuilder::Built scene;
};

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void OpenShopFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = std::make_unique<MenuScene>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(menu->OpenShop());
        state.SetIterationTime(Milliseconds(start) / 1000.0);
        state.PauseTiming();
        menu.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenShopFirstTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void OpenShopLater(benchmark::State& state) {
    MenuScene menu;
    menu.OpenShop();
    menu.BackToMenu();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(menu.OpenShop());
        state.SetIterationTime(Milliseconds(start) / 1000.0);
        state.PauseTiming();
        menu.BackToMenu();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenShopLater)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// arg 0: the characters tab as the shop opens; arg 3: the effects tab with its preview loop.
void ShopFrame(benchmark::State& state) {
    MenuScene menu;
    ShopV2Panel* shop = menu.OpenShop();
    if (state.range(0) == 3)
        shop->OnClickFxTab();
    menu.runner.StepFrames(120); // slid in, shines and pulses started
    auto& ui = menu.world.GetSystem<Engine::UI::UISystem>();
    for (auto _ : state) {
        menu.runner.StepFrames(1);
        benchmark::DoNotOptimize(ui.BuildFrame());
    }
}
BENCHMARK(ShopFrame)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The main menu's frame with the level behind it, for comparison.
void MenuFrame(benchmark::State& state) {
    MenuScene menu;
    auto& ui = menu.world.GetSystem<Engine::UI::UISystem>();
    for (auto _ : state) {
        menu.runner.StepFrames(1);
        benchmark::DoNotOptimize(ui.BuildFrame());
    }
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
