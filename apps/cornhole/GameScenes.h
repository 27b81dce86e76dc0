#pragma once

#include "GameOptions.h"

#include "content/GameAssets.h"

namespace Engine {
class World;
}

// The game's two scenes: the initial scene (application core, publisher modules, loading screen)
// and the main scene it opens: the main menu, with the next match loaded behind it.
class GameScenes {
public:
    static constexpr int INIT_SCENE = 0;
    static constexpr int MAIN_SCENE = 1;

    // Loads the catalogue, wires the game's services and registers scenes and templates.
    static void Register(Engine::World& world, const GameOptions& options);

private:
    static void BuildInitScene();
    static void BuildMainScene(const GameOptions& options);

    static inline Zibbet::GameAssets s_assets; // lives as long as the process, like the catalogue asset
};
