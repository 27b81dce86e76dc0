#pragma once

#include "GameProgram.h"

#include "engine/core/Subscription.h"

#include <chrono>
#include <cstddef>
#include <memory>

namespace Engine {
class DataFolderLock;
class HeadlessRunner;
class Window;
class WindowRunner;
class World;
} // namespace Engine

// One run of the game: the world, its window and its runner, owned on the heap so a frame can be
// called from anywhere — a loop on the desktop, the browser's animation frames in a page.
class GameSession {
public:
    explicit GameSession(GameOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Takes the data folder and opens the initial scene; an exit code when the run cannot start.
    int Start();
    // One frame (headless: one step of the virtual clock); false when the run is over.
    bool Frame();
    // Quits as a closed window does (the player's data is saved) and gives the exit code: 1 when
    // the progress or an asked-for output could not be written.
    int Finish();
    // Frames on the virtual clock: headless, or offscreen for pictures.
    bool onVirtualClock() const;

private:
    bool ShouldStop() const;
    void OpenWindow();
    // Logs, once, how long after the process start the first frame with the main menu up ran.
    void ReportMenuReady();

    GameProgram m_program;
    const GameOptions& m_options;
    std::chrono::steady_clock::time_point m_processStart = std::chrono::steady_clock::now();
    std::unique_ptr<Engine::DataFolderLock> m_lock;
    std::unique_ptr<Engine::World> m_world;
    Engine::Subscription m_mainSceneTimer;
    std::unique_ptr<Engine::Window> m_window;
    std::unique_ptr<Engine::WindowRunner> m_windowRunner;
    std::unique_ptr<Engine::HeadlessRunner> m_virtualClock;
    std::size_t m_nextShot = 0;
    bool m_menuReported = false;
};
