/*
 * Runs level loading and the handling of a match's result. Both LoadLevel overloads lead to
 * LoadLevelCR, which removes the old level, creates the new one a frame later and listens to its
 * onOutcome. That event brings the result to RecordOutcome. A start asked for before the level
 * exists is kept in m_startOnLoad until the load completes.
 */
#include "match/GameManager.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "match/Level.h"
#include "match/FXManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Zibbet {

// Zero marks a difficulty whose weights are not summed yet, so GetValueToRand fills the table on
// demand.
void GameManager::Awake() {
    m_valueToRandByDifficulty.fill(0);
    Singleton::Awake();
}

// ------------------------------------------------------------------------------------ level flow

int GameManager::LoadNextLevel() {
    auto& datas = ApplicationManager::datas();
    const auto& levels = ApplicationManager::assets().Levels(ApplicationManager::config().game.cohortGameplayType);
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        Engine::Log::Error("GameManager - no campaign level to load");
        return -1;
    }
    // Progression picks the level until the campaign is used up; then the post-game count cycles
    // through it. With 10 levels, progression 4 gives index 4, while progression 10 with 23
    // post-game levels done gives 23 % 10 = 3.
    const int index = datas.levelProgression() < count ? std::max(0, datas.levelProgression())
                                                       : std::max(0, datas.postGameLevelDoneCount()) % count;
    LoadLevel(index);
    return index;
}

// An index outside the campaign is logged and changes nothing: the current level and its index
// stay.
void GameManager::LoadLevel(int levelIndex) {
    const auto& levels = ApplicationManager::assets().Levels(ApplicationManager::config().game.cohortGameplayType);
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        Engine::Log::Error("GameManager - level index " + std::to_string(levelIndex) + " is outside the campaign");
        return;
    }
    m_currentLevelIndex = levelIndex;
    StopRoutine(m_loadRoutine); // a newer load replaces one still waiting for its frame
    m_loadRoutine = StartRoutine(LoadLevelCR(levels[static_cast<std::size_t>(levelIndex)]));
}

void GameManager::LoadLevel(const std::string& levelTemplate, bool isInternational) {
    m_currentLevelIndex = -1;
    StopRoutine(m_loadRoutine);
    m_loadRoutine = StartRoutine(LoadLevelCR(levelTemplate));
}

// The template name is taken by value because the routine goes on after the caller's string may be
// gone.
Engine::Routine GameManager::LoadLevelCR(std::string levelTemplate) {
    RemoveCurrentLevel();
    co_await Engine::NextFrame();
    Engine::GameObject* instance = Engine::World::Current().Instantiate(levelTemplate);
    Level* level = instance ? instance->GetComponent<Level>() : nullptr;
    if (instance && !level) {
        Engine::Log::Error("GameManager - template '" + levelTemplate + "' has no level component");
        Engine::Destroy(*instance);
    }
    m_currentLevel = level;
    // The listener to the previous level ends even when the new template failed, so no old outcome
    // is booked.
    m_outcomeListener.End();
    if (level)
        m_outcomeListener = level->onOutcome.Add([this](const MatchOutcome& outcome) { RecordOutcome(outcome); });
    if (m_startOnLoad && level) {
        m_startOnLoad = false;
        level->StartGame();
    }
}

void GameManager::StartLoadedLevel() {
    if (Level* level = CurrentLevel())
        level->StartGame();
    else
        m_startOnLoad = true;
}

// Replays the level object already in the scene through Retry, without loading anything.
int GameManager::ReloadCurrentLevel() {
    if (Level* level = CurrentLevel())
        level->Retry();
    return m_currentLevelIndex;
}

void GameManager::RemoveCurrentLevel() {
    if (Level* level = CurrentLevel())
        Engine::Destroy(level->gameObject());
    m_currentLevel.Reset();
}

// The ledger comes first, so the level's own win or fail hook runs with the outcome already
// recorded. Without a current level the outcome is still booked.
void GameManager::RecordOutcome(const MatchOutcome& outcome) {
    Ledger::Record(outcome);
    Level* level = CurrentLevel();
    if (outcome.won) {
        if (level)
            level->OnLevelWon();
        Engine::Haptics::Play(Engine::HapticPattern::Success);
        if (FXManager* fx = FXManager::Instance())
            fx->PlayWinParticles();
    } else {
        if (level)
            level->OnLevelFailed();
        Engine::Haptics::Play(Engine::HapticPattern::Failure);
    }
}

int GameManager::GetValueToRand(LevelDifficulty levelDifficulty) {
    const int d = static_cast<int>(levelDifficulty);
    if (d < 0 || d >= LEVEL_DIFFICULTY_COUNT)
        return 0;
    // Sums the throw weights of one difficulty and keeps the sum: weights 10, 30 and 60 give 100.
    // Later calls return that value without reading the config again. A difficulty without a table
    // row gives 0.
    int& cached = m_valueToRandByDifficulty[static_cast<std::size_t>(d)];
    if (cached == 0) {
        const auto& table = ApplicationManager::config().game.DifficultyDatasArray;
        if (d < static_cast<int>(table.size()))
            for (int weight : table[static_cast<std::size_t>(d)].throwChance)
                cached += weight;
    }
    return cached;
}

} // namespace Zibbet
