#include "devkit/ThrowLab.h"

#include "match/ClassicLevel.h"
#include "match/EnemyCornbagScript.h"
#include "match/MatchTemplates.h"
#include "match/ThrowFormula.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

namespace Zibbet {

namespace {

constexpr int LAB_BAG_ID = 1000;

} // namespace

void ThrowLab::Tally::Add(const Result& result) {
    ++throws;
    if (result.score < 0 || result.score > 3)
        ++unfinished;
    else
        ++counts[static_cast<std::size_t>(result.score)];
}

double ThrowLab::Tally::Mean() const {
    const int finished = throws - unfinished;
    if (finished == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t score = 0; score < counts.size(); ++score)
        sum += static_cast<double>(score) * counts[score];
    return sum / finished;
}

template <class ThrowCall>
ThrowLab::Result ThrowLab::Run(ThrowCall&& throwCall, double maxSeconds) {
    Result result;
    Engine::GameObject* object = m_world.Instantiate(MatchTemplates::ENEMY_BAG, m_level.spawnCornbagTFM);
    auto* bag = object ? object->GetComponent<EnemyCornbagScript>() : nullptr;
    if (!bag)
        return result;
    bag->idCornbag = LAB_BAG_ID;
    bool reported = false;
    auto listener = Cornbag::OnCornBagScoreAction.Add([&](int player, int bagIndex, int score, glm::vec3) {
        if (player != 1 || bagIndex != LAB_BAG_ID || reported)
            return;
        reported = true;
        result.score = score;
        result.restPosition = bag->transform().localPosition();
    });
    Engine::HeadlessRunner runner(m_world);
    runner.StepFrames(1); // the bag settles on the ledge as a waiting bag does
    const double start = m_world.time().time;
    throwCall(*bag);
    runner.RunUntil([&] { return reported; }, maxSeconds);
    result.flightSeconds = m_world.time().time - start;
    if (!reported)
        result.restPosition = bag->transform().localPosition(); // where it was still moving
    listener.End();
    m_world.DestroyImmediate(*object);
    return result;
}

ThrowLab::Result ThrowLab::Throw(ThrowType throwType, double maxSeconds) {
    return Run([throwType](EnemyCornbagScript& bag) { bag.ThrowCornbag(throwType); }, maxSeconds);
}

ThrowLab::Result ThrowLab::ThrowSwipe(glm::vec2 pixels, double maxSeconds) {
    return Run([pixels](EnemyCornbagScript& bag) {
        bag.ThrowWithInput({pixels.x / ThrowFormula::REFERENCE_WIDTH, pixels.y / ThrowFormula::REFERENCE_HEIGHT}, 0.0f, false);
    }, maxSeconds);
}

} // namespace Zibbet
