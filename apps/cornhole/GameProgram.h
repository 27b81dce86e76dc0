#pragma once

#include "GameOptions.h"

namespace Engine {
class World;
}

// The game as the options make it: process-wide settings and a world with the game's scenes.
// A GameSession runs it; tests that play the game through its screens compose it here too.
class GameProgram {
public:
    explicit GameProgram(GameOptions options) : m_options(std::move(options)) {}

    const GameOptions& options() const { return m_options; }
    // Process-wide settings from the options: log level, data folder, random seed.
    void ApplyProcessOptions() const;
    // The world as the game runs it: the options applied and the game's scenes registered. The
    // initial scene opens next.
    void Compose(Engine::World& world) const;

private:
    void ApplyOptions(Engine::World& world) const;

    GameOptions m_options;
};
