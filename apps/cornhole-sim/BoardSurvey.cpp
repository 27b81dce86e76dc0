#include "BoardSurvey.h"

#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "devkit/MatchRig.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <limits>

namespace {

// The union of the plate colliders' boxes, from above.
BoardSurvey::Outline DeckOutline(const Zibbet::ClassicLevel& level) {
    constexpr float far = std::numeric_limits<float>::max();
    BoardSurvey::Outline outline{{far, far}, {-far, -far}};
    const glm::vec3 spawn = level.spawnCornbagTFM ? level.spawnCornbagTFM->position() : glm::vec3(0.0f);
    for (Engine::GameObject* plate : Engine::GameObject::FindGameObjectsWithTag(Zibbet::Cornbag::PLATE_TAG))
        for (Engine::Collider* collider : plate->GetComponents<Engine::Collider>()) {
            if (!collider->inWorld() || collider->isTrigger())
                continue;
            const Engine::Bounds box = collider->bounds();
            outline.min = glm::min(outline.min, glm::vec2(box.min().x, box.min().z) - glm::vec2(spawn.x, spawn.z));
            outline.max = glm::max(outline.max, glm::vec2(box.max().x, box.max().z) - glm::vec2(spawn.x, spawn.z));
        }
    if (outline.min.x > outline.max.x)
        return {};
    return outline;
}

} // namespace

BoardSurvey BoardSurvey::Run(const std::filesystem::path& assetsFolder, int boardSize, int throwsPerQuality,
                             std::uint64_t seed) {
    BoardSurvey survey;
    survey.boardName = BoardName(boardSize);
    survey.boardSize = boardSize;
    Zibbet::MatchRig rig(assetsFolder, seed);
    rig.config.game.cohortBoardSize = boardSize;
    Zibbet::ClassicLevel* level = rig.Load(0);
    if (!level)
        return survey;
    level->InstantiatePlayerBoard();
    rig.runner.StepFrames(1); // the board's colliders join the world
    survey.deck = DeckOutline(*level);
    Zibbet::ThrowLab lab(rig.world, *level);
    for (std::size_t quality = 0; quality < QUALITY_NAMES.size(); ++quality)
        for (int i = 0; i < throwsPerQuality; ++i) {
            const auto result = lab.Throw(static_cast<Zibbet::ThrowType>(quality));
            survey.tallies[quality].Add(result);
            if (result.score >= 0)
                survey.restPositions[quality].emplace_back(result.restPosition.x, result.restPosition.z);
        }
    return survey;
}
