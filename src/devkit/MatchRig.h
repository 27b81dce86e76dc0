#pragma once

#include "content/GameAssets.h"
#include "core/GameConfig.h"
#include "core/GameDatas.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {
class CameraBrain;
}

namespace Zibbet {

class ClassicLevel;
class GameManager;
class FXManager;

// A headless stage for whole matches, for tests, benchmarks and tuning tools: the authored
// configuration and catalogue, a player's data, the match templates, a main camera with its brain,
// the screen fade and the game manager, in a world of its own. One rig lives at a time: the game
// manager is a singleton.
class MatchRig {
public:
    struct MatchResult {
        int playerTotal = 0;
        int opponentTotal = 0;
        double gameSeconds = 0.0;
    };

    MatchRig(const std::filesystem::path& assetsFolder, std::uint64_t seed);
    ~MatchRig();
    MatchRig(const MatchRig&) = delete;
    MatchRig& operator=(const MatchRig&) = delete;

    ClassicLevel* level() const;
    // Loads a campaign level and waits for it to exist.
    ClassicLevel* Load(int index);
    // Plays the loaded level to its end as a player whose every swipe has the given forward strength.
    // Nothing decides the match here (no HUD on this stage): the counters stay. Empty on a timeout.
    std::optional<MatchResult> PlayLoadedLevel(float forwardPixels, double maxSeconds = 120.0);
    // The screen slide that throws with this strength (reference pixels) under the rig's control scheme.
    glm::vec2 SlideFor(glm::vec2 referencePixels) const;

    GameConfig config;
    std::unique_ptr<GameDatas> datas;
    GameAssets assets;
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    Engine::CameraBrain* brain = nullptr;
    FXManager* fader = nullptr;
    GameManager* manager = nullptr;
};

} // namespace Zibbet
