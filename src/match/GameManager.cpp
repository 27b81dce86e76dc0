#include "match/GameManager.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "core/AttributionMilestones.h"
#include "match/ClassicLevel.h"
#include "match/Level.h"
#include "match/FXManager.h"

#include "publisher/analytics/MXAnalytics.h"

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Zibbet {

namespace {

int FederationIndexOf(const Level* level) {
    const auto* classic = dynamic_cast<const ClassicLevel*>(level);
    return classic ? classic->opponentFederationNationIndex : -1;
}

} // namespace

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
    const int index = datas.levelProgression() < count ? std::max(0, datas.levelProgression())
                                                       : std::max(0, datas.postGameLevelDoneCount()) % count;
    LoadLevel(index);
    return index;
}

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
    if (m_startOnLoad && level) {
        m_startOnLoad = false;
        level->StartGame();
        Level::OnMatchStarted.Invoke(level);
    }
}

void GameManager::StartLoadedLevel() {
    if (Level* level = CurrentLevel()) {
        level->StartGame();
        Level::OnMatchStarted.Invoke(level);
    } else
        m_startOnLoad = true;
}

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

void GameManager::LevelWon() {
    Level* level = CurrentLevel();
    if (!level) {
        Engine::Log::Warning("GameManager - LevelWon without a level");
        return;
    }
    auto& datas = ApplicationManager::datas();
    const int levelsDone = datas.totalLevelDoneCount();
    if (AttributionMilestones::isFirstConnection && AttributionMilestones::isFirstConnection()) {
        if (levelsDone == AttributionMilestones::FSLevelsPlayed5)
            AttributionMilestones::Send(AttributionMilestones::FSLevelsPlayed5Token);
        else if (levelsDone == AttributionMilestones::FSLevelsPlayed10)
            AttributionMilestones::Send(AttributionMilestones::FSLevelsPlayed10Token);
    }
    const bool tournament = level->levelType() == LevelType::TournamentLevel;
    if (tournament) {
        Moxitune::MXAnalytics::NewDesignEvent("TournamentWon", static_cast<float>(FederationIndexOf(level)));
    } else {
        Moxitune::MXAnalytics::NewProgressionEvent(Moxitune::Analytics::LevelStatus::Complete, std::to_string(levelsDone), "", -1);
        SendWinMilestones(levelsDone);
        if (datas.levelProgression() == m_currentLevelIndex) {
            datas.SetLevelProgression(datas.levelProgression() + 1);
            datas.SetPostGameLevelDoneCount(0);
        } else {
            datas.SetPostGameLevelDoneCount(datas.postGameLevelDoneCount() + 1);
        }
        datas.SetTotalLevelDoneCount(levelsDone + 1);
    }
    level->OnLevelWon();
    Engine::Haptics::Play(Engine::HapticPattern::Success);
    if (FXManager* fx = FXManager::Instance())
        fx->PlayWinParticles();
}

void GameManager::SendWinMilestones(int k) {
    if (k == 4 && appReview)
        appReview();
    const std::string& countToken = AttributionMilestones::CountMilestoneToken(k);
    if (!countToken.empty())
        AttributionMilestones::Send(countToken);
    if (k == 10 && appReview)
        appReview();
    if (k == AttributionMilestones::Level1)
        AttributionMilestones::Send(AttributionMilestones::Level1Token);
    else if (k == AttributionMilestones::Level2)
        AttributionMilestones::Send(AttributionMilestones::Level2Token);
    if (k == AttributionMilestones::Level3)
        AttributionMilestones::Send(AttributionMilestones::Level3Token);
}

void GameManager::LevelFailed() {
    Level* level = CurrentLevel();
    if (!level) {
        Engine::Log::Warning("GameManager - LevelFailed without a level");
        return;
    }
    if (level->levelType() == LevelType::TournamentLevel)
        Moxitune::MXAnalytics::NewDesignEvent("TournamentLost", static_cast<float>(FederationIndexOf(level)));
    else
        Moxitune::MXAnalytics::NewProgressionEvent(Moxitune::Analytics::LevelStatus::Fail,
                                                   std::to_string(ApplicationManager::datas().totalLevelDoneCount()), "", -1);
    level->OnLevelFailed();
    Engine::Haptics::Play(Engine::HapticPattern::Failure);
}

int GameManager::GetValueToRand(LevelDifficulty levelDifficulty) {
    const int d = static_cast<int>(levelDifficulty);
    if (d < 0 || d >= LEVEL_DIFFICULTY_COUNT)
        return 0;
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
