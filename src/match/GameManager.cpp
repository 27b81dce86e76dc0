#include "match/GameManager.h"

#include "core/ApplicationHooks.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/AttributionMilestones.h"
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

constexpr UnlockableContentType ALL_TYPES[] = {UnlockableContentType::BAG, UnlockableContentType::BOARD,
                                               UnlockableContentType::CHARACTER, UnlockableContentType::FX};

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
    }
}

void GameManager::StartLoadedLevel() {
    if (Level* level = CurrentLevel())
        level->StartGame();
    else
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

// ------------------------------------------------------------------------------ unlockable content

const UnlockableContentArray& GameManager::GetUnlockableContentArray(UnlockableContentType type) {
    return ApplicationManager::assets().Catalogue(type);
}

std::vector<std::int32_t>& GameManager::GetUnlockableContentSaveArray(UnlockableContentType type) {
    auto& datas = ApplicationManager::datas();
    switch (type) {
    case UnlockableContentType::BOARD: return datas.unlockedBoards();
    case UnlockableContentType::CHARACTER: return datas.unlockedCharacters();
    case UnlockableContentType::FX: return datas.unlockedFxs();
    default: return datas.unlockedBags();
    }
}

UnlockableContentPtr GameManager::GetUnlockableContent(UnlockableContentType type, int index) const {
    const auto& catalogue = GetUnlockableContentArray(type);
    if (index < 0 || index >= static_cast<int>(catalogue.size())) {
        // A saved index the catalogue no longer has: show the first item rather than nothing.
        Engine::Log::Warning("GameManager - no item " + std::to_string(index) + " of kind " +
                             std::to_string(static_cast<int>(type)) + "; using the first one");
        return catalogue.empty() ? nullptr : catalogue.front();
    }
    return catalogue[static_cast<std::size_t>(index)];
}

UnlockableContentPtr GameManager::GetCurrentUnlockableContent(UnlockableContentType type) const {
    const auto& datas = ApplicationManager::datas();
    switch (type) {
    case UnlockableContentType::BOARD: return GetUnlockableContent(type, datas.selectedBoard());
    case UnlockableContentType::CHARACTER: return GetUnlockableContent(type, datas.selectedCharacter());
    case UnlockableContentType::FX: return GetUnlockableContent(type, datas.selectedFx());
    default: return GetUnlockableContent(UnlockableContentType::BAG, datas.selectedBag());
    }
}

void GameManager::SetCurrentUnlockableContent(UnlockableContentType type, int index) {
    auto& datas = ApplicationManager::datas();
    switch (type) {
    case UnlockableContentType::BOARD: datas.SetSelectedBoard(index); break;
    case UnlockableContentType::CHARACTER: datas.SetSelectedCharacter(index); break;
    case UnlockableContentType::FX: datas.SetSelectedFx(index); break;
    default: datas.SetSelectedBag(index); break;
    }
    EquipUnlockableContentAction.Invoke(type, index);
}

int GameManager::GetContentIndex(const UnlockableContentScriptable* content) {
    if (!content)
        return -1;
    const auto& catalogue = GetUnlockableContentArray(content->contentType);
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].get() == content)
            return static_cast<int>(i);
    return -1;
}

bool GameManager::IsOwned(UnlockableContentType type, int index) const {
    const auto& owned = GetUnlockableContentSaveArray(type);
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

bool GameManager::IsContentUnlocked(const UnlockableContentScriptable* content) const {
    return content && IsOwned(content->contentType, GetContentIndex(content));
}

bool GameManager::IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType) const {
    return claimType == ClaimType::RV || IsOwned(type, index);
}

bool GameManager::IsDrawable(UnlockableContentType type, int index) const {
    return GetUnlockableContentArray(type)[static_cast<std::size_t>(index)]->claimType == ClaimType::Shop &&
           !IsOwned(type, index);
}

int GameManager::RandomUnlockableContentRemainingCount(UnlockableContentType type) const {
    int count = 0;
    const int size = static_cast<int>(GetUnlockableContentArray(type).size());
    for (int i = 0; i < size; ++i)
        count += IsDrawable(type, i) ? 1 : 0;
    return count;
}

bool GameManager::HasRandomUnlockableContentRemaining() const {
    for (auto type : ALL_TYPES)
        if (RandomUnlockableContentRemainingCount(type) > 0)
            return true;
    return false;
}

std::pair<UnlockableContentPtr, int> GameManager::SelectRandomUnlockableContent(UnlockableContentType type,
                                                                                int count) const {
    if (count == 0)
        count = RandomUnlockableContentRemainingCount(type);
    const auto& catalogue = GetUnlockableContentArray(type);
    if (count <= 0) {
        Engine::Log::Warning("GameManager - nothing left to draw of kind " + std::to_string(static_cast<int>(type)));
        return {nullptr, -1};
    }
    // The r-th eligible entry in catalogue order: every eligible entry has the same chance.
    int r = Engine::Random::Range(0, count);
    for (int i = 0; i <= r && i < static_cast<int>(catalogue.size()); ++i)
        if (!IsDrawable(type, i))
            ++r;
    if (r >= static_cast<int>(catalogue.size()))
        return {nullptr, -1};
    return {catalogue[static_cast<std::size_t>(r)], r};
}

UnlockableContentPtr GameManager::SelectRandomUnlockableContent() const {
    std::vector<UnlockableContentType> kinds;
    for (auto type : ALL_TYPES)
        if (RandomUnlockableContentRemainingCount(type) > 0)
            kinds.push_back(type);
    if (kinds.empty()) {
        Engine::Log::Warning("GameManager - nothing left to draw");
        return nullptr;
    }
    const auto kind = kinds[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(kinds.size())))];
    return SelectRandomUnlockableContent(kind, 0).first;
}

UnlockableContentPtr GameManager::UnlockRandomUnlockableContent(UnlockableContentType type, int count) {
    auto [content, index] = SelectRandomUnlockableContent(type, count);
    if (content)
        UnlockContent(type, index);
    return content;
}

bool GameManager::UnlockContent(UnlockableContentType type, int index) {
    if (std::find(std::begin(ALL_TYPES), std::end(ALL_TYPES), type) == std::end(ALL_TYPES))
        return false;
    if (index < 0 || index >= static_cast<int>(GetUnlockableContentArray(type).size())) {
        Engine::Log::Warning("GameManager - cannot unlock item " + std::to_string(index) + " of kind " +
                             std::to_string(static_cast<int>(type)) + ": not in the catalogue");
        return false;
    }
    auto& owned = GetUnlockableContentSaveArray(type);
    if (std::find(owned.begin(), owned.end(), index) != owned.end())
        return false;
    owned.push_back(index);
    if (type == UnlockableContentType::CHARACTER)
        AttributionMilestones::Send(AttributionMilestones::UnlockCharacterToken);
    return true;
}

bool GameManager::UnlockContent(const UnlockableContentScriptable* content) {
    return content && UnlockContent(content->contentType, GetContentIndex(content));
}

void GameManager::UnlockVIPContent() {
    for (const auto& content : ApplicationManager::assets().onVIPBoughtUnlockableContentScriptableArray)
        UnlockContent(content.get());
}

void GameManager::InstallApplicationHooks() {
    ApplicationHooks::unlockVipContent = [] { UnlockVIPContent(); };
    ApplicationHooks::catalogueSizes = [] {
        const GameAssets& catalogue = ApplicationManager::assets();
        CatalogueSizes sizes;
        sizes.bags = static_cast<int>(catalogue.unlockableBagScriptableArray.size());
        sizes.boards = static_cast<int>(catalogue.unlockableBoardScriptableArray.size());
        sizes.characters = static_cast<int>(catalogue.unlockableCharacterScriptableArray.size());
        sizes.fxs = static_cast<int>(catalogue.unlockableFxScriptableArray.size());
        sizes.federations = static_cast<int>(catalogue.federationInfos.size());
        sizes.nations = static_cast<int>(catalogue.nationInfos.size());
        return sizes;
    };
}

void GameManager::UnlockAllContent() {
    Engine::Log::Info("unlock all content !!!");
    auto& datas = ApplicationManager::datas();
    datas.SetUnlockedBags(GetSaveArrayWithAllContent(UnlockableContentType::BAG));
    datas.SetUnlockedBoards(GetSaveArrayWithAllContent(UnlockableContentType::BOARD));
    datas.SetUnlockedCharacters(GetSaveArrayWithAllContent(UnlockableContentType::CHARACTER));
    datas.SetUnlockedFxs(GetSaveArrayWithAllContent(UnlockableContentType::FX));
}

std::vector<std::int32_t> GameManager::GetSaveArrayWithAllContent(UnlockableContentType type) const {
    std::vector<std::int32_t> all(GetUnlockableContentArray(type).size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::int32_t>(i);
    return all;
}

UnlockableContentPtr GameManager::NextUnlockableContent(UnlockableContentType type,
                                                        UnlockableContentPtr& unlockableContent) const {
    const auto& catalogue = GetUnlockableContentArray(type);
    unlockableContent = catalogue.empty() ? nullptr : catalogue.front();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (!IsOwned(type, static_cast<int>(i))) {
            unlockableContent = catalogue[i];
            break;
        }
    return unlockableContent;
}

UnlockableContentPtr GameManager::NextVipUnlockableContent(UnlockableContentPtr& vipUnlockableContent) const {
    const auto& series = ApplicationManager::assets().onWeeklyVIPUnlockableContentScriptableArray;
    vipUnlockableContent = series.empty() ? nullptr : series.front();
    for (const auto& content : series)
        if (!IsContentUnlocked(content.get())) {
            vipUnlockableContent = content;
            break;
        }
    return vipUnlockableContent;
}

} // namespace Zibbet
