#include "GameSession.h"

#include "GameScenes.h"

#include "core/ApplicationManager.h"
#include "devkit/BotReport.h"
#include "devkit/ScreenBot.h"
#include "screens/menu/MainPanel.h"
#include "ui/MainSceneManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PhoneScreen.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"
#include "publisher/mediation/sdk/WindowAdPresenter.h"

#include <cstdio>
#include <utility>

GameSession::GameSession(GameOptions options) : m_program(std::move(options)), m_options(m_program.options()) {}

GameSession::~GameSession() = default;

int GameSession::Start() {
    m_program.ApplyProcessOptions();
    // One process per data folder: a second one would overwrite the first one's progress.
    std::string lockError;
    m_lock = Engine::DataFolderLock::Acquire(Engine::DataFolder::Path(), lockError);
    if (!m_lock) {
        std::fprintf(stderr, "cornhole: %s\n", lockError.c_str());
        return 2;
    }
    Engine::QuitSignals::Install();
    m_world = std::make_unique<Engine::World>();
    m_program.Compose(*m_world);
    m_mainSceneTimer = m_world->OnSceneLoaded.Add([start = m_processStart](Engine::Scene& scene) {
        if (scene.buildIndex() != GameScenes::MAIN_SCENE)
            return;
        const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        Engine::Log::Info("Main scene ready " + std::to_string(static_cast<int>(elapsed.count())) + " ms after start");
    });
    m_world->LoadScene(GameScenes::INIT_SCENE);

    // Headless with pictures asked for: render offscreen, still on the virtual clock.
    if (!m_options.headless || !m_options.screenshotPath.empty() || !m_options.autoplayShots.empty())
        OpenWindow();
    // Headless (pictures included) opens no audio device: the mixer runs on the virtual clock.
    if (!m_window || m_window->offscreen()) {
        m_virtualClock = std::make_unique<Engine::HeadlessRunner>(*m_world);
        Engine::AudioMixer::SetSilent(true);
    }
    return 0;
}

void GameSession::OpenWindow() {
    Engine::WindowOptions windowOptions;
    windowOptions.title = "Cornhole";
    windowOptions.offscreen = m_options.headless;
    windowOptions.vsync = !m_options.headless;
    // A real window leaves multisampling to the renderer, which drops it when frames are slow; the
    // offscreen pictures keep the window's own, at full resolution.
    if (!m_options.headless)
        windowOptions.msaaSamples = 0;
    windowOptions.aspect = Engine::PhoneScreen{m_options.phone}.aspect();
    windowOptions.width = m_options.window ? m_options.window->x : 0;
    windowOptions.height = m_options.window ? m_options.window->y : 0;
    m_window = Engine::Window::Create(windowOptions);
    if (!m_window) {
        Engine::Log::Warning("No window could be opened; running headless instead");
        return;
    }
    auto& renderer = m_world->GetSystem<Engine::RenderSystem>();
    auto& ui = m_world->GetSystem<Engine::UI::UISystem>();
    ui.DrawOver(renderer);
    // Advertisements are shown for real: a test advertisement the player can watch or close.
    Moxitune::MXSimulatedMaxSdk::Current().SetPresenter(std::make_shared<Moxitune::WindowAdPresenter>());

    // The bot's pictures: each screen it meets, and the last one when it gets stuck.
    Zibbet::ScreenBot::takeScreenshot = [&renderer](const std::string& path) { renderer.RequestScreenshot(path); };
    m_windowRunner = std::make_unique<Engine::WindowRunner>(*m_world, *m_window);
    // A seeded bot is a replay: the window shows the very frames a headless run of it plays.
    m_windowRunner->SetFixedStep(m_options.autoplay && m_options.seed.has_value());
    if (!m_window->offscreen())
        m_windowRunner->SetSceneScale(m_options.renderScale);
    m_nextShot = m_options.screenshotPath.empty() ? m_options.screenshotAt.size() : 0;
}

bool GameSession::onVirtualClock() const { return m_virtualClock != nullptr; }

bool GameSession::ShouldStop() const {
    if (m_world->quitRequested() || Engine::QuitSignals::Requested())
        return true;
    return m_options.exitAfter && m_world->time().unscaledTime >= *m_options.exitAfter;
}

bool GameSession::Frame() {
    if (ShouldStop())
        return false;
    if (!m_window) {
        m_virtualClock->StepFrames(1);
        ReportMenuReady();
        return true;
    }
    auto& renderer = m_world->GetSystem<Engine::RenderSystem>();
    while (m_nextShot < m_options.screenshotAt.size() && m_world->time().unscaledTime >= m_options.screenshotAt[m_nextShot])
        renderer.RequestScreenshot(m_options.ScreenshotFile(m_nextShot++));
    if (m_virtualClock) {
        m_virtualClock->Step();
        m_window->SwapBuffers();
        if (m_nextShot == m_options.screenshotAt.size() && !m_options.screenshotPath.empty() && !m_options.exitAfter)
            return false; // an offscreen run exists for its pictures
    } else {
        m_windowRunner->StepFrame();
    }
    ReportMenuReady();
    return true;
}

void GameSession::ReportMenuReady() {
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

int GameSession::Finish() {
    if (const int signal = Engine::QuitSignals::Received())
        Engine::Log::Warning(std::string("Quitting on ") + Engine::QuitSignals::Name(signal) + "; saving first");
    m_world->RequestQuit(); // saves as the application manager does on quit
    // Quit before the bot's first frame (a signal during the loading screen): its report still
    // gets the ledger line that closes every run.
    if (m_options.autoplay && !std::exchange(Zibbet::ScreenBot::reportClosed, false)) {
        Zibbet::BotReport report(m_options.reportPath);
        report.OpenLedger();
        report.WriteLedger();
        Zibbet::ScreenBot::reportFailed = Zibbet::ScreenBot::reportFailed || report.failed();
    }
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
    if (Zibbet::ScreenBot::outputClosed) {
        std::fprintf(stderr, "cornhole: the standard output was closed, so the run ended early\n");
        exitCode = 1;
    }
    if (Zibbet::ScreenBot::reportFailed) {
        std::fprintf(stderr, "cornhole: the match report %s could not be written\n", m_options.reportPath.c_str());
        exitCode = 1;
    }
    if (!m_window)
        return exitCode;
    auto& renderer = m_world->GetSystem<Engine::RenderSystem>();
    if (renderer.failedScreenshots() > 0) {
        std::fprintf(stderr, "cornhole: %d screenshot(s) could not be written\n", renderer.failedScreenshots());
        exitCode = 1;
    }
    Zibbet::ScreenBot::takeScreenshot = nullptr;
    m_world->GetSystem<Engine::UI::UISystem>().ReleaseGraphics();
    if (!m_window->offscreen())
        Engine::Log::Info("Window closed after " + std::to_string(m_windowRunner->framesStepped()) + " frames, " +
                          std::to_string(m_windowRunner->averageFrameSeconds() * 1000.0) + " ms per frame");
    return exitCode;
}
