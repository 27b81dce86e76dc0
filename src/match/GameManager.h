#pragma once

#include "content/UnlockableContentScriptable.h"
#include "core/Singleton.h"
#include "match/LevelDifficulty.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zibbet {

class Level;

// The scene's match conductor: picks, loads and starts levels, does the bookkeeping of wins and
// losses, holds the player's throw gate, and is the one place that equips, unlocks and draws
// cosmetic content.
class GameManager : public Singleton<GameManager> {
public:
    static inline Engine::Event<UnlockableContentType, int> EquipUnlockableContentAction;

    bool canInput = false;
    // The store-review prompt; the settings screens install it.
    std::function<void()> appReview;

    // Level flow
    int LoadNextLevel();
    void LoadLevel(int levelIndex);
    void LoadLevel(const std::string& levelTemplate, bool isInternational);
    void StartLoadedLevel();
    int ReloadCurrentLevel();
    void RemoveCurrentLevel();
    void LevelWon();
    void LevelFailed();
    int GetValueToRand(LevelDifficulty levelDifficulty);

    int CurrentLevelIndex() const { return m_currentLevelIndex; }
    Level* CurrentLevel() const { return m_currentLevel.get(); }

    // Unlockable content. The catalogue and the saved lists belong to the application; the
    // operations that need no scene (the start-up VIP grant among them) are static.
    static const UnlockableContentArray& GetUnlockableContentArray(UnlockableContentType type);
    static std::vector<std::int32_t>& GetUnlockableContentSaveArray(UnlockableContentType type);
    UnlockableContentPtr GetUnlockableContent(UnlockableContentType type, int index) const;
    UnlockableContentPtr GetCurrentUnlockableContent(UnlockableContentType type) const;
    void SetCurrentUnlockableContent(UnlockableContentType type, int index);
    static int GetContentIndex(const UnlockableContentScriptable* content);
    bool IsContentUnlocked(const UnlockableContentScriptable* content) const;
    bool IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType) const;
    int RandomUnlockableContentRemainingCount(UnlockableContentType type) const;
    bool HasRandomUnlockableContentRemaining() const;
    std::pair<UnlockableContentPtr, int> SelectRandomUnlockableContent(UnlockableContentType type,
                                                                       int randomUnlockableContentRemainingCount = 0) const;
    UnlockableContentPtr SelectRandomUnlockableContent() const;
    UnlockableContentPtr UnlockRandomUnlockableContent(UnlockableContentType type,
                                                       int randomUnlockableContentRemainingCount = 0);
    static bool UnlockContent(UnlockableContentType type, int index);
    static bool UnlockContent(const UnlockableContentScriptable* content);
    static void UnlockVIPContent();
    // Lets the application core grant the start-up VIP items and count the catalogue.
    static void InstallApplicationHooks();
    void UnlockAllContent();
    std::vector<std::int32_t> GetSaveArrayWithAllContent(UnlockableContentType type) const;
    UnlockableContentPtr NextUnlockableContent(UnlockableContentType type, UnlockableContentPtr& unlockableContent) const;
    UnlockableContentPtr NextVipUnlockableContent(UnlockableContentPtr& vipUnlockableContent) const;

    void Awake() override;

private:
    Engine::Routine LoadLevelCR(std::string levelTemplate);
    void SendWinMilestones(int levelsDone);
    bool IsOwned(UnlockableContentType type, int index) const;
    bool IsDrawable(UnlockableContentType type, int index) const;

    bool m_startOnLoad = false;
    int m_currentLevelIndex = -1;
    Engine::Ref<Level> m_currentLevel;
    std::array<int, LEVEL_DIFFICULTY_COUNT> m_valueToRandByDifficulty{};
    Engine::RoutineHandle m_loadRoutine;
};

} // namespace Zibbet
