#pragma once

#include "GameOptions.h"

#include <chrono>

namespace Engine {
class World;
}

// The game as a process: sets up the world from the options, opens the initial scene and runs
// frames in a window (real clock) or headless (virtual clock) until something asks to quit.
class GameProgram {
public:
    explicit GameProgram(GameOptions options) : m_options(std::move(options)) {}
    int Run();

    // Process-wide settings from the options: log level, data folder, random seed.
    void ApplyProcessOptions() const;
    // The world as the game runs it: the options applied and the game's scenes registered. Run
    // opens the initial scene next; tests that play the game through its screens start here too.
    void Compose(Engine::World& world) const;

private:
    void ApplyOptions(Engine::World& world) const;
    bool ShouldStop(const Engine::World& world) const;
    int RunHeadless(Engine::World& world);
    int RunInWindow(Engine::World& world, bool offscreen);
    // Logs, once, how long after the process start the first frame with the main menu up ran.
    void ReportMenuReady();
    // Quits as a closed window does (the player's data is saved) and gives the exit code: 1 when
    // the progress or an asked-for output could not be written.
    int Finish(Engine::World& world) const;

    GameOptions m_options;
    std::chrono::steady_clock::time_point m_processStart = std::chrono::steady_clock::now();
    bool m_menuReported = false;
};
