/*
 * Declares the object that other match code asks for the current level, its index and the state of
 * the throw gate. Loading is spread over frames: m_loadRoutine holds the running load,
 * m_currentLevel is filled once the template is created, and m_outcomeListener then carries that
 * level's result to RecordOutcome. CurrentLevel() can therefore be null while a load is under way,
 * and callers have to check it. The content functions keep no state here.
 */
#pragma once

#include "content/UnlockableContentScriptable.h"
#include "core/MatchOutcome.h"
#include "core/Singleton.h"
#include "core/UnlockableContents.h"
#include "match/InputGate.h"
#include "match/LevelDifficulty.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zibbet {

class Level;

// The scene's match conductor: picks, loads and starts levels, books each level's outcome with
// the ledger, and holds the player's throw gate. Its content operations forward to
// UnlockableContents.
class GameManager : public Singleton<GameManager> {
public:
    // Readers use it as a bool. Its setter is private to InputGate and open to Level as a friend,
    // so this class cannot move it either.
    InputGate canInput;

    // Level flow
    int LoadNextLevel();
    // Loads a campaign level by its position in the configured cohort's list, starting at 0.
    void LoadLevel(int levelIndex);
    // Loads a template by name, outside the campaign order, so CurrentLevelIndex() becomes -1.
    void LoadLevel(const std::string& levelTemplate, bool isInternational);
    // May be called before the load is done: the request is remembered and the level starts as
    // soon as it is there.
    void StartLoadedLevel();
    // Returns the current index, which is -1 for a level loaded by template name.
    int ReloadCurrentLevel();
    void RemoveCurrentLevel();
    // Books the outcome of the current level's match and plays the level's ending for it.
    void RecordOutcome(const MatchOutcome& outcome);
    // The sum of a difficulty's throw weights, the upper bound for a weighted draw over them.
    int GetValueToRand(LevelDifficulty levelDifficulty);

    // Set when a load is asked for, before the level exists, and left as it is by
    // RemoveCurrentLevel. A valid index therefore does not prove that a level is present.
    int CurrentLevelIndex() const { return m_currentLevelIndex; }
    Level* CurrentLevel() const { return m_currentLevel.get(); }

    // Unlockable content: the names callers know, kept as forwards to where the content lives.
    using Contents = UnlockableContents;
    // A reference to the same event, so handlers added under either name share one list.
    static inline auto& EquipUnlockableContentAction = Contents::EquipUnlockableContentAction;
    // The static forwards can be called with no manager in the scene. The others need an instance,
    // though they read nothing from it.
    static const UnlockableContentArray& GetUnlockableContentArray(UnlockableContentType type) {
        return Contents::GetUnlockableContentArray(type);
    }
    // Hands out a reference that can be written through: a change made by the caller changes the
    // array itself.
    static std::vector<std::int32_t>& GetUnlockableContentSaveArray(UnlockableContentType type) {
        return Contents::GetUnlockableContentSaveArray(type);
    }
    UnlockableContentPtr GetUnlockableContent(UnlockableContentType type, int index) const {
        return Contents::GetUnlockableContent(type, index);
    }
    UnlockableContentPtr GetCurrentUnlockableContent(UnlockableContentType type) const {
        return Contents::GetCurrentUnlockableContent(type);
    }
    void SetCurrentUnlockableContent(UnlockableContentType type, int index) {
        Contents::SetCurrentUnlockableContent(type, index);
    }
    static int GetContentIndex(const UnlockableContentScriptable* content) { return Contents::GetContentIndex(content); }
    bool IsContentUnlocked(const UnlockableContentScriptable* content) const { return Contents::IsContentUnlocked(content); }
    bool IsContentUnlocked(UnlockableContentType type, int index, ClaimType claimType) const {
        return Contents::IsContentUnlocked(type, index, claimType);
    }
    int RandomUnlockableContentRemainingCount(UnlockableContentType type) const {
        return Contents::RandomUnlockableContentRemainingCount(type);
    }
    bool HasRandomUnlockableContentRemaining() const { return Contents::HasRandomUnlockableContentRemaining(); }
    std::pair<UnlockableContentPtr, int> SelectRandomUnlockableContent(UnlockableContentType type,
                                                                       int randomUnlockableContentRemainingCount = 0) const {
        return Contents::SelectRandomUnlockableContent(type, randomUnlockableContentRemainingCount);
    }
    UnlockableContentPtr SelectRandomUnlockableContent() const { return Contents::SelectRandomUnlockableContent(); }
    UnlockableContentPtr UnlockRandomUnlockableContent(UnlockableContentType type,
                                                       int randomUnlockableContentRemainingCount = 0) {
        return Contents::UnlockRandomUnlockableContent(type, randomUnlockableContentRemainingCount);
    }
    static bool UnlockContent(UnlockableContentType type, int index) { return Contents::UnlockContent(type, index); }
    static bool UnlockContent(const UnlockableContentScriptable* content) { return Contents::UnlockContent(content); }
    static void UnlockVIPContent() { Contents::UnlockVIPContent(); }
    void UnlockAllContent() { Contents::UnlockAllContent(); }
    std::vector<std::int32_t> GetSaveArrayWithAllContent(UnlockableContentType type) const {
        return Contents::GetSaveArrayWithAllContent(type);
    }
    // The caller's pointer goes on by reference, so the call can replace what it points to.
    UnlockableContentPtr NextUnlockableContent(UnlockableContentType type, UnlockableContentPtr& unlockableContent) const {
        return Contents::NextUnlockableContent(type, unlockableContent);
    }
    UnlockableContentPtr NextVipUnlockableContent(UnlockableContentPtr& vipUnlockableContent) const {
        return Contents::NextVipUnlockableContent(vipUnlockableContent);
    }

    void Awake() override;

private:
    Engine::Routine LoadLevelCR(std::string levelTemplate);

    // Set by StartLoadedLevel when no level is present, and cleared by the load that starts one.
    bool m_startOnLoad = false;
    int m_currentLevelIndex = -1;
    // Reads as null once the level is destroyed, even if RemoveCurrentLevel was not the one to do
    // it.
    Engine::Ref<Level> m_currentLevel;
    // Follows one level at a time; LoadLevelCR ends it before listening to the next.
    Engine::Subscription m_outcomeListener;
    // One sum per difficulty, indexed by the enum's value; 0 means not computed yet.
    std::array<int, LEVEL_DIFFICULTY_COUNT> m_valueToRandByDifficulty{};
    // Both LoadLevel overloads stop this routine before starting their own, so two loads never run
    // side by side.
    Engine::RoutineHandle m_loadRoutine;
};

} // namespace Zibbet
