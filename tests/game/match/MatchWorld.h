#pragma once

// A headless world with everything a match needs: the shipped catalogue and campaign, a fresh
// player, a configuration with a full difficulty table, the match templates, a main camera with its
// brain, the screen fade and the game manager.
#include "content/GameAssetsLoader.h"
#include "core/GameConfig.h"
#include "core/GameDatas.h"
#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "match/GameManager.h"
#include "match/MatchServices.h"
#include "match/MatchTemplates.h"
#include "match/ScreenFader.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <memory>

namespace Zibbet::Testing {

inline void FillDifficultyTable(GameConfig& config) {
    // Bad, Good, VeryGood, Perfect: a ladder from a wild beginner to an opponent who rarely misses.
    const int weights[8][4] = {{60, 30, 10, 0}, {45, 35, 17, 3}, {30, 40, 24, 6}, {20, 38, 32, 10},
                               {12, 33, 40, 15}, {7, 25, 46, 22}, {4, 18, 48, 30}, {1, 9, 45, 45}};
    config.game.DifficultyDatasArray.clear();
    for (const auto& row : weights)
        config.game.DifficultyDatasArray.push_back({{row[0], row[1], row[2], row[3]}});
    config.game.searchDelayRnd = {0.5f, 1.0f};
}

class MatchWorld {
public:
    explicit MatchWorld(std::uint64_t seed = 1) {
        Engine::Random::Seed(seed);
        FillDifficultyTable(config);
        datas = std::make_unique<GameDatas>(config);
        datas->LoadDatas();
        assets = GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
        MatchServices::Use(datas.get(), &config, &assets);
        MatchTemplates::RegisterAll(world, assets);
        auto& cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject.AddComponent<Engine::Camera>();
        brain = &cameraObject.AddComponent<Engine::CameraBrain>();
        fader = &Engine::GameObject::Create("Fade").AddComponent<ScreenFader>();
        manager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    ~MatchWorld() { MatchServices::Reset(); }

    ClassicLevel* level() const { return dynamic_cast<ClassicLevel*>(manager->CurrentLevel()); }

    // Loads a campaign level and waits until it exists.
    ClassicLevel* Load(int index) {
        manager->LoadLevel(index);
        runner.RunUntil([&] { return manager->CurrentLevel() != nullptr; }, 1.0);
        return level();
    }

    GameConfig config;
    std::unique_ptr<GameDatas> datas;
    GameAssets assets;
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    Engine::CameraBrain* brain = nullptr;
    ScreenFader* fader = nullptr;
    GameManager* manager = nullptr;
};

} // namespace Zibbet::Testing
