/*
 * Runs the usual bonus start, then removes the board, if any.
 */
#include "match/MoneyBonusLevel3Holes.h"

#include "engine/core/World.h"

void MoneyBonusLevel3Holes::StartGame() {
    MoneyBonusLevel::StartGame();
    if (m_currentBoard)
        Engine::Destroy(*m_currentBoard);
    m_currentBoard.Reset();
}
