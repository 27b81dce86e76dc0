#include "GameProgram.h"

#include "GameScenes.h"

#include "core/ApplicationManager.h"
#include "devkit/ScreenBot.h"
#include "screens/MainPanel.h"
#include "ui/MainSceneManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/PhoneScreen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputPointers.h"
#include "engine/ui/UISystem.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXMainSettings.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"
#include "publisher/mediation/sdk/WindowAdPresenter.h"

#include <chrono>
#include <cstdio>

int GameProgram::Run() {
    const auto processStart = m_processStart;
    ApplyProcessOptions();
    // One process per data folder: a second one would overwrite the first one's progress.
    std::string lockError;
    const auto lock = Engine::DataFolderLock::Acquire(Engine::DataFolder::Path(), lockError);
    if (!lock) {
        std::fprintf(stderr, "cornhole: %s\n", lockError.c_str());
        return 2;
    }
    Engine::QuitSignals::Install();
    Engine::World world;
    Compose(world);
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

void GameProgram::ApplyProcessOptions() const {
    Engine::Log::Level level = Engine::Log::Level::Warning;
    Engine::Log::ParseLevel(m_options.logLevel, level);
    Engine::Log::SetLevel(level);
    // The publisher modules speak when a developer asks for the detailed log.
    if (level == Engine::Log::Level::Info)
        Moxitune::MXDebugSettings::settings().logEnabled = true;
    if (!m_options.dataDir.empty())
        Engine::DataFolder::SetPath(m_options.dataDir);
    if (m_options.seed)
        Engine::Random::Seed(*m_options.seed);
}

void GameProgram::Compose(Engine::World& world) const {
    ApplyOptions(world);
    GameScenes::Register(world, m_options);
}

void GameProgram::ApplyOptions(Engine::World& world) const {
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
    if (world.quitRequested() || Engine::QuitSignals::Requested())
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
    return Finish(world);
}

int GameProgram::Finish(Engine::World& world) const {
    if (const int signal = Engine::QuitSignals::Received())
        Engine::Log::Warning(std::string("Quitting on ") + Engine::QuitSignals::Name(signal) + "; saving first");
    world.RequestQuit(); // saves as the application manager does on quit
    int exitCode = 0;
    const Zibbet::GameDatas& datas = Zibbet::ApplicationManager::datas();
    if (Zibbet::ApplicationManager::isInitialized() && datas.hasUnsavedProgress()) {
        std::fprintf(stderr, "cornhole: the progress of this session was not saved: %s\n",
                     datas.unsavedReason().c_str());
        exitCode = 1;
    }
    if (Zibbet::ScreenBot::stuck) {
        std::fprintf(stderr, "cornhole: the bot player got stuck (what it saw is on the line above%s)\n",
                     m_options.reportPath.empty() ? "" : " and in the report");
        exitCode = 1;
    }
    if (Zibbet::ScreenBot::reportFailed) {
        std::fprintf(stderr, "cornhole: the match report %s could not be written\n", m_options.reportPath.c_str());
        exitCode = 1;
    }
    return exitCode;
}

int GameProgram::RunInWindow(Engine::World& world, bool offscreen) {
    Engine::WindowOptions windowOptions;
    windowOptions.title = "Cornhole";
    windowOptions.offscreen = offscreen;
    windowOptions.vsync = !offscreen;
    // A real window leaves multisampling to the renderer, which drops it when frames are slow; the
    // offscreen pictures keep the window's own, at full resolution.
    if (!offscreen)
        windowOptions.msaaSamples = 0;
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

    // The bot's pictures: each screen it meets, and the last one when it gets stuck.
    Zibbet::ScreenBot::takeScreenshot = [&renderer](const std::string& path) { renderer.RequestScreenshot(path); };
    Engine::WindowRunner runner(world, *window);
    // A seeded bot is a replay: the window shows the very frames a headless run of it plays.
    runner.SetFixedStep(m_options.autoplay && m_options.seed.has_value());
    if (!offscreen)
        runner.SetSceneScale(m_options.renderScale);
    Engine::HeadlessRunner virtualClock(world); // an offscreen run is on the virtual clock
    std::size_t nextShot = m_options.screenshotPath.empty() ? m_options.screenshotAt.size() : 0;
    while (!ShouldStop(world)) {
        while (nextShot < m_options.screenshotAt.size() && world.time().unscaledTime >= m_options.screenshotAt[nextShot])
            renderer.RequestScreenshot(m_options.ScreenshotFile(nextShot++));
        if (offscreen) {
            virtualClock.Step();
            window->SwapBuffers();
            if (nextShot == m_options.screenshotAt.size() && !m_options.screenshotPath.empty() && !m_options.exitAfter)
                break; // an offscreen run exists for its pictures
        } else {
            runner.StepFrame();
        }
        ReportMenuReady();
    }
    int exitCode = Finish(world);
    if (renderer.failedScreenshots() > 0) {
        std::fprintf(stderr, "cornhole: %d screenshot(s) could not be written\n", renderer.failedScreenshots());
        exitCode = 1;
    }
    Zibbet::ScreenBot::takeScreenshot = nullptr;
    ui.ReleaseGraphics();
    if (!offscreen)
        Engine::Log::Info("Window closed after " + std::to_string(runner.framesStepped()) + " frames, " +
                          std::to_string(runner.averageFrameSeconds() * 1000.0) + " ms per frame");
    return exitCode;
}
