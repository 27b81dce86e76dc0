#pragma once

#include "GameOptions.h"

namespace Engine {
class World;
}

// The game's two scenes: the initial scene (application core, publisher modules, loading screen)
// and the main scene it opens.
class GameScenes {
public:
    static constexpr int INIT_SCENE = 0;
    static constexpr int MAIN_SCENE = 1;

    static void Register(Engine::World& world, const GameOptions& options);

private:
    static void BuildInitScene();
    static void BuildMainScene(const GameOptions& options);
};
