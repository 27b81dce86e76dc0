#pragma once

#include "content/GameAssets.h"

#include <functional>

namespace Engine {
class GameObject;
class World;
}

namespace Zibbet {

class Level;

// Registers the match's object templates with a world: the two bag templates, a model template for
// every catalogue item, and one level template per authored level.
class MatchTemplates {
public:
    static constexpr const char* PLAYER_BAG = "Cornbag/Player";
    static constexpr const char* ENEMY_BAG = "Cornbag/Enemy";

    // Adds the level component of a level template; the default makes a classic level. Other level
    // kinds (tournament, money bonus) install their own for their level types.
    using LevelFactory = std::function<Level&(Engine::GameObject& root, const LevelDefinition& definition)>;

    static void RegisterAll(Engine::World& world, const GameAssets& assets, const LevelFactory& factory = {});
    static void RegisterBags(Engine::World& world, const GameAssets& assets);
    static void RegisterContentModels(Engine::World& world, const GameAssets& assets);
    static void RegisterLevel(Engine::World& world, const LevelDefinition& definition, const LevelFactory& factory = {});
};

} // namespace Zibbet
