/*
 * Draws a swipe for the configured board, scales it from reference pixels to fractions, throws it
 * with zero interval, then disables this component.
 */
#include "match/EnemyCornbagScript.h"

#include "core/ApplicationManager.h"
#include "match/EnemySwipeTable.h"
#include "match/ThrowFormula.h"

namespace Zibbet {

void EnemyCornbagScript::ThrowCornbag(ThrowType throwType) {
    const glm::vec2 swipe = EnemySwipeTable::Draw(throwType, ApplicationManager::config().game.cohortBoardSize);
    ThrowWithInput({swipe.x / ThrowFormula::REFERENCE_WIDTH, swipe.y / ThrowFormula::REFERENCE_HEIGHT}, 0.0f, false);
    SetEnabled(false);
}

} // namespace Zibbet
