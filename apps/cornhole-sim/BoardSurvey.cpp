/*
 * Throws bags of one quality on a board, records their scores and resting places, and merges such
 * records into a survey. RunPart must work in order: load the level, put in the board, step a
 * frame, measure the deck, then throw. Its result is plain JSON, which Add reads back by the same
 * keys and array positions, so a change to one needs the same change in the other. Deck, hole and
 * resting places are all handled relative to the bag's spawn point.
 */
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
    // The outline starts inside out, so the first box replaces both corners. If no collider
    // counts, min.x stays above max.x, and the test at the end turns that into an all-zero
    // outline.
    BoardSurvey::Outline outline{{far, far}, {-far, -far}};
    const glm::vec3 spawn = level.spawnCornbagTFM ? level.spawnCornbagTFM->position() : glm::vec3(0.0f);
    for (Engine::GameObject* plate : Engine::GameObject::FindGameObjectsWithTag(Zibbet::Cornbag::PLATE_TAG))
        for (Engine::Collider* collider : plate->GetComponents<Engine::Collider>()) {
            if (!collider->inWorld() || collider->isTrigger())
                continue;
            const Engine::Bounds box = collider->bounds();
            // Seen from above, world x and z become the outline's x and y.
            outline.min = glm::min(outline.min, glm::vec2(box.min().x, box.min().z) - glm::vec2(spawn.x, spawn.z));
            outline.max = glm::max(outline.max, glm::vec2(box.max().x, box.max().z) - glm::vec2(spawn.x, spawn.z));
        }
    if (outline.min.x > outline.max.x)
        return {};
    return outline;
}

} // namespace

nlohmann::json BoardSurvey::RunPart(const std::filesystem::path& assetsFolder, int boardSize, int controlType,
                                    int quality, int throws, std::uint64_t seed) {
    Zibbet::MatchRig rig(assetsFolder, seed);
    rig.config.game.cohortBoardSize = boardSize;
    rig.config.game.cohortControlType = controlType;
    Zibbet::ClassicLevel* level = rig.Load(0);
    if (!level)
        throw std::runtime_error("the first campaign level did not load");
    level->InstantiatePlayerBoard();
    rig.runner.StepFrames(1); // the board's colliders join the world
    const Outline deck = DeckOutline(*level);
    nlohmann::json part;
    part["deck"] = {deck.min.x, deck.min.y, deck.max.x, deck.max.y};
    if (const Engine::GameObject* board = level->currentBoard()) {
        const Engine::Transform& frame = board->transform();
        const glm::vec3 centre = level->spawnCornbagTFM->InverseTransformPoint(frame.position());
        part["hole"] = {centre.x, centre.z};
        // The length of the board's own unit x step after its transform gives the scale: a step
        // that comes out 1.5 long means 1.5. Subtracting the position leaves out where the board
        // stands.
        part["scale"] = glm::length(frame.TransformPoint({1.0f, 0.0f, 0.0f}) - frame.position());
    }
    Zibbet::ThrowLab lab(rig.world, *level);
    Zibbet::ThrowLab::Tally tally;
    // The reference fills the array inside part directly; the remaining keys are added only after
    // the loop is done with it.
    auto& rest = part["rest"] = nlohmann::json::array();
    for (int i = 0; i < throws; ++i) {
        const auto result = lab.ThrowByHand(static_cast<Zibbet::ThrowType>(quality));
        tally.Add(result);
        // A throw with a negative score is still tallied but leaves no point, so this array can be
        // shorter than the number of throws.
        if (result.score >= 0)
            rest.push_back({result.restPosition.x, result.restPosition.z});
    }
    part["counts"] = tally.counts;
    part["unfinished"] = tally.unfinished;
    part["throws"] = tally.throws;
    return part;
}

void BoardSurvey::Add(int quality, const nlohmann::json& part) {
    auto& tally = tallies[static_cast<std::size_t>(quality)];
    const auto counts = part.at("counts").get<std::array<int, 4>>();
    for (std::size_t score = 0; score < counts.size(); ++score)
        tally.counts[score] += counts[score];
    tally.unfinished += part.at("unfinished").get<int>();
    tally.throws += part.at("throws").get<int>();
    for (const auto& point : part.at("rest"))
        restPositions[static_cast<std::size_t>(quality)].emplace_back(point[0].get<float>(), point[1].get<float>());
    const auto outline = part.at("deck");
    // Counts and points accumulate over parts, while the deck is simply overwritten. The four
    // numbers are min x, min z, max x, max z.
    deck = {{outline[0].get<float>(), outline[1].get<float>()}, {outline[2].get<float>(), outline[3].get<float>()}};
    // RunPart writes hole and scale together, so one test covers both; without them the earlier
    // values stay.
    if (part.contains("hole")) {
        hole = {part["hole"][0].get<float>(), part["hole"][1].get<float>()};
        boardScale = part["scale"].get<float>();
    }
}

BoardSurvey BoardSurvey::Empty(int boardSize) {
    BoardSurvey survey;
    survey.boardName = BoardName(boardSize);
    survey.boardSize = boardSize;
    return survey;
}
