/*
 * Assembles a world in which whole matches run without a window, and plays them by scripted
 * swipes. The constructor loads the data and registers it as the application's services before the
 * templates and the game manager are created. Load must have produced a classic level before
 * PlayLoadedLevel can start it; the manager, the input system and the runner then share that
 * world's clock.
 */
#include "devkit/MatchRig.h"

#include "content/GameAssetsLoader.h"
#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "match/GameManager.h"
#include "match/MatchScoreboard.h"
#include "core/ApplicationManager.h"
#include "match/MatchTemplates.h"
#include "match/FXManager.h"
#include "match/SearchingCanvas.h"
#include "match/SwipeRules.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace Zibbet {

MatchRig::MatchRig(const std::filesystem::path& assetsFolder, std::uint64_t seed) {
    // Seeding comes first, so random draws made during the setup follow the seed too.
    Engine::Random::Seed(seed);
    config.LoadAuthored(assetsFolder / GameConfig::AUTHORED_FILENAME);
    datas = std::make_unique<GameDatas>(config);
    datas->LoadDatas();
    assets = GameAssetsLoader::LoadFromFolder(assetsFolder);
    ApplicationManager::UseServices(datas.get(), &config, &assets);
    MatchTemplates::RegisterAll(world, assets);
    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.AddComponent<Engine::Camera>();
    brain = &cameraObject.AddComponent<Engine::CameraBrain>();
    fader = &FXManager::Build();
    manager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    // This is only logged; construction goes on, and the rig drives its own manager while Instance
    // returns the other one.
    if (GameManager::Instance() != manager)
        Engine::Log::Error("MatchRig - another game manager is live: use one rig at a time");
}

// The services point at the rig's own members, so they are withdrawn before those members are
// destroyed.
MatchRig::~MatchRig() { ApplicationManager::ClearServices(); }

glm::vec2 MatchRig::SlideFor(glm::vec2 referencePixels) const {
    return SwipeRules::SlideFor(referencePixels, config.game.cohortControlType, Engine::Input::screenSize());
}

// Null when no level is loaded or when it is not a classic one.
ClassicLevel* MatchRig::level() const { return dynamic_cast<ClassicLevel*>(manager->CurrentLevel()); }

ClassicLevel* MatchRig::Load(int index) {
    manager->LoadLevel(index);
    runner.RunUntil([&] { return manager->CurrentLevel() != nullptr; }, 1.0);
    return level();
}

std::optional<MatchRig::MatchResult> MatchRig::PlayLoadedLevel(float forwardPixels, double maxSeconds) {
    ClassicLevel* stage = level();
    if (!stage)
        return std::nullopt;
    MatchResult result;
    bool finished = false;
    MatchScoreboard scoreboard(*stage);
    auto end = Level::OnMatchFinished.Add([&] { finished = true; });
    const double start = world.time().time;
    // The search has a time limit of its own, so the call may take up to twice maxSeconds. Its
    // duration counts towards gameSeconds.
    if (stage->searchingCanvas)
        runner.RunUntil([&] { return !stage->searchingCanvas->searching(); }, maxSeconds);
    manager->StartLoadedLevel();
    auto& input = world.GetSystem<Engine::InputSystem>();
    std::uint64_t swipeUntil = 0;
    runner.RunUntil([&] {
        // Swipes are spaced by frame count: one played at frame 100 blocks the next until frame
        // 113, and input must be open then.
        if (manager->canInput && world.time().frameCount > swipeUntil) {
            Engine::InputScript swipe;
            const glm::vec2 from{600.0f, 300.0f};
            swipe.Swipe(0, from, from + SlideFor({0.0f, forwardPixels}), 8);
            input.Play(swipe);
            swipeUntil = world.time().frameCount + 12;
        }
        return finished;
    }, maxSeconds);
    result.gameSeconds = world.time().time - start;
    end.End();
    if (!finished)
        return std::nullopt;
    result.playerTotal = scoreboard.total(ScoreTally::PLAYER);
    result.opponentTotal = scoreboard.total(ScoreTally::OPPONENT);
    return result;
}

} // namespace Zibbet
