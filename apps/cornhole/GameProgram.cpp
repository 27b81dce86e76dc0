#include "GameProgram.h"

#include "GameScenes.h"

#include "core/ApplicationManager.h"
#include "screens/MainPanel.h"
#include "ui/MainSceneManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PhoneScreen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputPointers.h"
#include "engine/ui/UISystem.h"
#include "publisher/core/MXMainSettings.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"
#include "publisher/mediation/sdk/WindowAdPresenter.h"

#include <chrono>
#include <cstdio>

int GameProgram::Run() {
    const auto processStart = m_processStart;
    Engine::World world;
    ApplyOptions(world);
    GameScenes::Register(world, m_options);
    const auto mainSceneTimer = world.OnSceneLoaded.Add([processStart](Engine::Scene& scene) {
        if (scene.buildIndex() != GameScenes::MAIN_SCENE)
            return;
        const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart);
        Engine::Log::Info("Main scene ready " + std::to_string(static_cast<int>(elapsed.count())) +
                          " ms after start");
    });
    world.LoadScene(GameScenes::INIT_SCENE);

    // Headless with a screenshot asked for: render offscreen, still on the virtual clock.
    if (m_options.headless && m_options.screenshotPath.empty())
        return RunHeadless(world);
    return RunInWindow(world, m_options.headless);
}

void GameProgram::ApplyOptions(Engine::World& world) const {
    Engine::Log::Level level = Engine::Log::Level::Info;
    Engine::Log::ParseLevel(m_options.logLevel, level);
    Engine::Log::SetLevel(level);
    if (!m_options.dataDir.empty())
        Engine::DataFolder::SetPath(m_options.dataDir);
    if (m_options.seed)
        Engine::Random::Seed(*m_options.seed);
    if (!m_options.now.empty())
        world.wallClock().SetNow(*Engine::ParseIso8601(m_options.now), world.time().unscaledTime);
    Moxitune::MXMainSettings::settings().PublisherUrl = m_options.publisherUrl;
    // The game sees the phone's screen in every mode; a window only shows it, scaled to fit.
    Engine::PhoneScreen{m_options.phone}.Apply();

    // Input exists before the first frame pumps events, and the UI reads its touches.
    world.GetSystem<Engine::InputSystem>();
    world.GetSystem<Engine::UI::UISystem>().SetPointerSource(Engine::UI::InputPointers());
}

void GameProgram::ReportMenuReady() {
    if (m_menuReported)
        return;
    auto* scene = dynamic_cast<Zibbet::Scene::MainSceneManager*>(Zibbet::ApplicationManager::currentSceneManager());
    auto* ui = scene ? scene->UI() : nullptr;
    if (!ui || !dynamic_cast<Zibbet::Scene::MainScene::UI::MainPanel*>(ui->currentPanel()))
        return;
    m_menuReported = true;
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_processStart);
    Engine::Log::Info("Main menu up " + std::to_string(static_cast<int>(elapsed.count())) + " ms after start");
}

bool GameProgram::ShouldStop(const Engine::World& world) const {
    if (world.quitRequested())
        return true;
    return m_options.exitAfter && world.time().unscaledTime >= *m_options.exitAfter;
}

int GameProgram::RunHeadless(Engine::World& world) {
    Engine::AudioMixer::SetSilent(true);
    Engine::HeadlessRunner runner(world);
    while (!ShouldStop(world)) {
        runner.StepFrames(1);
        ReportMenuReady();
    }
    world.RequestQuit(); // saves as the application manager does on quit
    return 0;
}

int GameProgram::RunInWindow(Engine::World& world, bool offscreen) {
    Engine::WindowOptions windowOptions;
    windowOptions.offscreen = offscreen;
    windowOptions.vsync = !offscreen;
    windowOptions.aspect = Engine::PhoneScreen{m_options.phone}.aspect();
    windowOptions.width = m_options.window ? m_options.window->x : 0;
    windowOptions.height = m_options.window ? m_options.window->y : 0;
    auto window = Engine::Window::Create(windowOptions);
    if (!window) {
        Engine::Log::Warning("No window could be opened; running headless instead");
        return RunHeadless(world);
    }
    auto& renderer = world.GetSystem<Engine::RenderSystem>();
    auto& ui = world.GetSystem<Engine::UI::UISystem>();
    renderer.AddOverlayPass([&ui](int width, int height) { ui.Render(width, height); });
    // Advertisements are shown for real: a test advertisement the player can watch or close.
    Moxitune::MXSimulatedMaxSdk::Current().SetPresenter(std::make_shared<Moxitune::WindowAdPresenter>());

    Engine::WindowRunner runner(world, *window);
    Engine::HeadlessRunner virtualClock(world); // an offscreen run is on the virtual clock
    bool screenshotTaken = m_options.screenshotPath.empty();
    while (!ShouldStop(world)) {
        if (!screenshotTaken && world.time().unscaledTime >= m_options.screenshotAt) {
            renderer.RequestScreenshot(m_options.screenshotPath);
            screenshotTaken = true;
            if (offscreen && !m_options.exitAfter) {
                virtualClock.Step();
                break; // an offscreen run exists for its picture
            }
        }
        if (offscreen) {
            virtualClock.Step();
            window->SwapBuffers();
        } else {
            runner.StepFrame();
        }
        ReportMenuReady();
    }
    world.RequestQuit();
    ui.ReleaseGraphics();
    if (!offscreen)
        Engine::Log::Info("Window closed after " + std::to_string(runner.framesStepped()) + " frames, " +
                          std::to_string(runner.averageFrameSeconds() * 1000.0) + " ms per frame");
    return 0;
}
