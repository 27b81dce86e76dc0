/*
 * Turns one press and release of a finger into a throw. Update hands the two moments to
 * SetupFirstTouch and SetupLastTouch, and the second lets SwipeRules judge the movement. A
 * rejected swipe is announced and leaves the script enabled for another try; an accepted one
 * throws, is counted and disables the script.
 */
#include "match/PlayerCornbagScript.h"

#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "engine/platform/Haptics.h"
#include "match/SwipeRules.h"
#include "match/ThrowFormula.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <cmath>
#include <cstdio>

namespace Zibbet {

void PlayerCornbagScript::Awake() {
    GameManager* manager = GameManager::Instance();
    const auto* bag = manager ? manager->GetCurrentUnlockableContent(UnlockableContentType::BAG).get() : nullptr;
    // With no manager, bag, mesh holder or template the model is skipped, and the bag can still be
    // thrown.
    if (bag && m_meshParent && Engine::World::Current().HasTemplate(bag->contentToLoad))
        Engine::World::Current().Instantiate(bag->contentToLoad, m_meshParent);
    // Searched after the model is in place, as the animator may belong to it.
    m_animator = gameObject().GetComponentInChildren<Engine::Animator>(true);
}

void PlayerCornbagScript::Update() {
    GameManager* manager = GameManager::Instance();
    // While input is closed, presses and releases both go unseen; only the first finger is read
    // below.
    if (!manager || !manager->canInput || Engine::Input::touchCount() == 0)
        return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began)
        SetupFirstTouch(touch.position);
    if (touch.phase == Engine::TouchPhase::Ended)
        SetupLastTouch(touch.position);
}

void PlayerCornbagScript::SetupFirstTouch(glm::vec2 inputPos) {
    m_touchTimeStart = static_cast<float>(Engine::Time::time());
    m_startTouchPos = inputPos;
    Engine::Haptics::Play(Engine::HapticPattern::LightImpact);
}

void PlayerCornbagScript::SetupLastTouch(glm::vec2 inputPos) {
    const glm::vec2 unset(-1.0f, -1.0f);
    const glm::vec2 fromUnset = m_startTouchPos - unset;
    // Compares squared distance with a tiny margin instead of testing floats for equality; (-1,
    // -1) marks a press that was never recorded.
    if (glm::dot(fromUnset, fromUnset) < 1e-10f)
        return; // this bag never saw the press
    m_endTouchPos = inputPos;
    m_touchTimeFinish = static_cast<float>(Engine::Time::time());
    m_timeInterval = m_touchTimeFinish - m_touchTimeStart;
    const auto outcome = SwipeRules::Judge(m_startTouchPos, m_endTouchPos, m_timeInterval,
                                           ApplicationManager::config().game.cohortControlType,
                                           Engine::Input::screenSize());
    if (!outcome.swipe) {
        // Any reason other than too slow is logged as too short.
        const bool tooSlow = outcome.rejection == SwipeRules::Rejection::TooSlow;
        const glm::vec2 slide = m_endTouchPos - m_startTouchPos;
        char line[96];
        std::snprintf(line, sizeof line, "Swipe too %s: %.0f px in %.2f s threw nothing", tooSlow ? "slow" : "short",
                      std::fabs(slide.y), m_timeInterval);
        Engine::Log::Info(line);
        OnSwipeRejected.Invoke(outcome.rejection);
        return;
    }
    // The accepted swipe is in fractions of the reference screen, hence the multiplication for the
    // log: 0.5 forward is half of REFERENCE_HEIGHT.
    m_swipeDirection = *outcome.swipe;
    char line[96];
    std::snprintf(line, sizeof line, "Player throw: %.0f px sideways, %.0f px forward (reference pixels) in %.2f s",
                  m_swipeDirection.x * ThrowFormula::REFERENCE_WIDTH, m_swipeDirection.y * ThrowFormula::REFERENCE_HEIGHT,
                  m_timeInterval);
    Engine::Log::Info(line);
    ThrowWithInput(m_swipeDirection, m_timeInterval, false);
    auto& datas = ApplicationManager::datas();
    datas.SetThrowCount(datas.throwCount() + 1);
    // Stops this bag from reading touches, so the next swipe cannot throw it again.
    SetEnabled(false);
    Engine::Haptics::Play(Engine::HapticPattern::MediumImpact);
}

} // namespace Zibbet
