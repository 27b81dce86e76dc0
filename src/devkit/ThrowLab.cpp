/*
 * Throws single bags through the stepped world and measures each one. Throw and ThrowByHand differ
 * only in the bag template and the launching callable they hand to Run, which spawns the bag,
 * steps the world until a score is reported or time runs out, and removes the bag again. World
 * time therefore advances inside the call, and the result is complete on return. Tally sums up
 * such results.
 */
#include "devkit/ThrowLab.h"

#include "match/ClassicLevel.h"
#include "match/EnemyCornbagScript.h"
#include "match/EnemySwipeTable.h"
#include "match/GameManager.h"
#include "core/ApplicationManager.h"
#include "match/MatchTemplates.h"
#include "match/SwipeRules.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"

namespace Zibbet {

namespace {

constexpr int LAB_BAG_ID = 1000;
constexpr int SLIDE_FRAMES = 12; // a quick flick of a fifth of a second

} // namespace

void ThrowLab::Tally::Add(const Result& result) {
    ++throws;
    // A score outside 0 to 3, such as the default -1, would index past counts, so it goes to
    // unfinished.
    if (result.score < 0 || result.score > 3)
        ++unfinished;
    else
        ++counts[static_cast<std::size_t>(result.score)];
}

double ThrowLab::Tally::Mean() const {
    // Unfinished throws don't pull the mean down, though Share still divides by all throws. With
    // counts {1, 0, 0, 2} and one unfinished of 4 throws, the mean is 6 / 3 = 2.0.
    const int finished = throws - unfinished;
    if (finished == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t score = 0; score < counts.size(); ++score)
        sum += static_cast<double>(score) * counts[score];
    return sum / finished;
}

template <class ThrowCall>
ThrowLab::Result ThrowLab::Run(const char* bagTemplate, ThrowCall&& throwCall, double maxSeconds) {
    Result result;
    Engine::GameObject* object = m_world.Instantiate(bagTemplate, m_level.spawnCornbagTFM);
    auto* bag = object ? object->GetComponent<Cornbag>() : nullptr;
    if (!bag)
        return result;
    bag->idCornbag = LAB_BAG_ID;
    const int side = bag->IsPlayerBag() ? 0 : 1;
    bool reported = false;
    auto listener = Cornbag::OnCornBagScoreAction.Add([&](int player, int bagIndex, int score, glm::vec3) {
        // The event isn't tied to one bag, so side and id must both match, and only the first
        // report counts.
        if (player != side || bagIndex != LAB_BAG_ID || reported)
            return;
        reported = true;
        result.score = score;
        result.restPosition = bag->transform().localPosition();
    });
    Engine::HeadlessRunner runner(m_world);
    runner.StepFrames(1); // the bag settles on the ledge as a waiting bag does
    const double start = m_world.time().time;
    throwCall(*bag, runner);
    // The limit starts after throwCall returns, whereas flightSeconds also includes the frames a
    // hand swipe took.
    runner.RunUntil([&] { return reported; }, maxSeconds);
    result.flightSeconds = m_world.time().time - start;
    if (!reported)
        result.restPosition = bag->transform().localPosition(); // where it was still moving
    // The listener holds references to this call's locals, so it must end before they go.
    listener.End();
    m_world.DestroyImmediate(*object);
    return result;
}

ThrowLab::Result ThrowLab::Throw(ThrowType throwType, double maxSeconds) {
    return Run(MatchTemplates::ENEMY_BAG, [throwType](Cornbag& bag, Engine::HeadlessRunner&) {
        // The cast is unchecked: the template has to carry an EnemyCornbagScript.
        static_cast<EnemyCornbagScript&>(bag).ThrowCornbag(throwType);
    }, maxSeconds);
}

ThrowLab::Result ThrowLab::ThrowByHand(ThrowType throwType, double maxSeconds) {
    const GameConfig& config = ApplicationManager::config();
    const glm::vec2 pixels = EnemySwipeTable::Draw(throwType, config.game.cohortBoardSize);
    return Run(MatchTemplates::PLAYER_BAG, [&](Cornbag& bag, Engine::HeadlessRunner& runner) {
        m_level.PutInPlay(bag, true); // the gate opens as on the player's turn; the throw closes it
        const glm::vec2 from{Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.15f};
        const glm::vec2 slide = SwipeRules::SlideFor(pixels, config.game.cohortControlType, Engine::Input::screenSize());
        Engine::InputScript swipe;
        swipe.Swipe(0, from, from + slide, SLIDE_FRAMES);
        m_world.GetSystem<Engine::InputSystem>().Play(swipe);
        // Waits up to a second for the swipe to release the bag; if it never does, Run still waits
        // out maxSeconds.
        runner.RunUntil([&] { return bag.throwed(); }, 1.0);
    }, maxSeconds);
}

} // namespace Zibbet
