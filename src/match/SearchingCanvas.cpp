/*
 * Runs a search as a frame-by-frame routine: the searching group pulses for a random wait, then
 * gives way to the name group and OnEnemyFound is raised. View pieces are checked for null, so the
 * search also runs with nothing to show. UpdateInfos is separate and fills in the opponent from an
 * enclosing ClassicLevel.
 */
#include "match/SearchingCanvas.h"

#include "match/ClassicLevel.h"
#include "match/PlayerSumupView.h"
#include "core/ApplicationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Zibbet {

void SearchingCanvas::OnEnable() {
    // Ends a search still running from an earlier enabling, so two searches cannot both announce
    // an opponent.
    StopAllRoutines();
    StartRoutine(SearchCR());
}

Engine::Routine SearchingCanvas::SearchCR() {
    if (m_searchingParentGO)
        m_searchingParentGO->SetActive(true);
    if (m_nameParentGO)
        m_nameParentGO->SetActive(false);
    // The pulse loops without end, so the previous one must go before a new one drives the same
    // alpha.
    alphaTween.Kill();
    if (Engine::UI::CanvasGroup* group = m_searchingCanvasGr) {
        group->alpha = 1.0f;
        alphaTween = Engine::Tween::To([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; },
                                       PULSE_ALPHA, PULSE_HALF_PERIOD)
                         .SetEase(Engine::Ease::Linear)
                         .SetLoops(-1, Engine::LoopType::Yoyo)
                         .SetTarget(*group);
    }
    m_searching = true;
    const glm::vec2 range = ApplicationManager::config().game.searchDelayRnd;
    float wait = Engine::Random::Range(range.x, range.y);
    while (wait > 0.0f) {
        co_await Engine::NextFrame();
        wait -= Engine::Time::deltaTime();
    }
    m_searching = false;
    alphaTween.Pause();
    if (m_searchingParentGO)
        m_searchingParentGO->SetActive(false);
    if (m_nameParentGO)
        m_nameParentGO->SetActive(true);
    // Raised last, so listeners already find searching() false and the groups swapped.
    OnEnemyFound.Invoke(this);
}

void SearchingCanvas::UpdateInfos(bool isInternational) {
    const auto* level = gameObject().GetComponentInParent<ClassicLevel>();
    if (!level || !m_oppInfoDisplay)
        return;
    m_oppInfoDisplay->SetNameRankAndFlag(level->opponentName, level->opponentRank,
                                         level->opponentFederationNationIndex, false, isInternational);
}

} // namespace Zibbet
