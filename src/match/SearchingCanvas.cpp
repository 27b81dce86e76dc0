/*
 * Runs the search display each time the component is enabled. A routine shows the searching group,
 * waits a random time from the configuration, swaps to the name group and raises OnEnemyFound,
 * while Update pulses the opacity as long as the searching flag is set. UpdateInfos separately
 * copies the opponent's details from the parent level.
 */
#include "match/SearchingCanvas.h"

#include "match/ClassicLevel.h"
#include "core/ApplicationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Zibbet {

namespace {

constexpr float PULSE_HALF_PERIOD = 0.4f;

} // namespace

void SearchingCanvas::OnEnable() {
    // A search left from an earlier enable would otherwise run alongside the new one and announce
    // a second opponent.
    StopAllRoutines();
    StartRoutine(SearchCR());
}

void SearchingCanvas::Update() {
    if (!m_searching)
        return;
    // Linear back and forth between 1 and 0.5, 0.4 s each way.
    m_pulseTime += Engine::Time::deltaTime();
    // At 0.6 s the phase is 1.5, which folds back to 0.5 and gives an opacity of 0.75.
    const float phase = std::fmod(m_pulseTime, 2.0f * PULSE_HALF_PERIOD) / PULSE_HALF_PERIOD;
    const float towardsHalf = phase <= 1.0f ? phase : 2.0f - phase;
    m_searchingAlpha = 1.0f - 0.5f * towardsHalf;
}

Engine::Routine SearchingCanvas::SearchCR() {
    if (m_searchingParentGO)
        m_searchingParentGO->SetActive(true);
    if (m_nameParentGO)
        m_nameParentGO->SetActive(false);
    m_searchingAlpha = 1.0f;
    m_pulseTime = 0.0f;
    m_searching = true;
    const glm::vec2 range = ApplicationManager::config().game.searchDelayRnd;
    float wait = Engine::Random::Range(range.x, range.y);
    while (wait > 0.0f) {
        co_await Engine::NextFrame();
        wait -= Engine::Time::deltaTime();
    }
    m_searching = false;
    if (m_searchingParentGO)
        m_searchingParentGO->SetActive(false);
    if (m_nameParentGO)
        m_nameParentGO->SetActive(true);
    OnEnemyFound.Invoke(this);
}

void SearchingCanvas::UpdateInfos(bool isInternational) {
    auto* level = gameObject().GetComponentInParent<ClassicLevel>();
    if (!level)
        return;
    m_shownName = level->opponentName;
    m_shownRank = level->opponentRank;
    m_shownFlagIndex = level->opponentFederationNationIndex;
    m_shownInternational = isInternational;
}

} // namespace Zibbet
