#pragma once

#include "core/GameConfig.h"
#include "core/PlayerPrefDatas.h"
#include "core/SavedDatas.h"

#include "engine/core/Event.h"
#include "engine/platform/WriteRetry.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Zibbet {

// The player's persistent state: the progress record saved to "product.sav" and the device
// preferences. Every setter marks the data dirty; the application manager decides when to save.
class GameDatas {
public:
    using SavedDatas = Zibbet::SavedDatas;
    using PlayerPrefDatas = Zibbet::PlayerPrefDatas;
    using PlayerPrefKey = Zibbet::PlayerPrefKey;

    // Raised once the saved data is in memory.
    static inline Engine::Event<> onLoadComplete;

    // The configuration is held by reference and has to outlive this object.
    explicit GameDatas(const GameConfig& config) : m_config(config) {}

    // Replaces both records, so changes made earlier are lost. The game settings should be final
    // by then, because the loaded record is updated against them.
    void LoadDatas();
    // Writes the file and the preferences if anything changed since the last save.
    void SaveDatas();
    // Applies the loaded sound preferences to the mixer.
    void LoadSettings();

    bool dirty() const { return m_dirty; }
    bool dataLoaded() const { return m_dataLoaded; }
    static std::filesystem::path SavePath();
    // Broken saves are renamed to "product.sav.broken-<UTC time>" beside the new one; the newest
    // few are kept.
    static constexpr const char* BROKEN_SUFFIX = ".broken-";
    static constexpr int BROKEN_SAVES_KEPT = 5;
    // A whole career with every item owned is a few kilobytes; a file past this is not a save.
    static constexpr std::size_t MAX_SAVE_BYTES = 256 * 1024;

    // Loaded progress that changed and is not on disk: the last write failed, or the save that
    // existed at start could not be opened and is never written over.
    bool hasUnsavedProgress() const { return m_dataLoaded && m_dirty; }
    // Why the progress is not on disk, for the one line said when the game ends that way.
    std::string unsavedReason() const;
    // Reflects attempted writes. A protected save is never attempted, so hasUnsavedProgress is the
    // check that covers both cases.
    bool writeFailing() const { return m_writeRetry.failing(); }
    // How long to wait before the next attempt after the failed writes so far.
    float retryDelaySeconds() const { return static_cast<float>(m_writeRetry.delaySeconds()); }
    // A read-only view of the live record, not a snapshot: later setters and a reload show through
    // it.
    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }

    // Saved fields
    std::uint32_t lastApplicationLaunchTime() const { return m_savedDatas.lastApplicationLaunchTime; }
    void SetLastApplicationLaunchTime(std::uint32_t value) { Write(m_savedDatas.lastApplicationLaunchTime, value); }
    std::uint32_t consecutiveDaysLaunches() const { return m_savedDatas.consecutiveDaysLaunches; }
    void SetConsecutiveDaysLaunches(std::uint32_t value) { Write(m_savedDatas.consecutiveDaysLaunches, value); }
    std::uint32_t lastApplicationQuitTime() const { return m_savedDatas.lastApplicationQuitTime; }
    void SetLastApplicationQuitTime(std::uint32_t value) { Write(m_savedDatas.lastApplicationQuitTime, value); }
    std::uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void SetFirstApplicationLaunchTime(std::uint32_t value) { Write(m_savedDatas.firstApplicationLaunchTime, value); }
    std::uint32_t sessionCount() const { return m_savedDatas.sessionCount; }
    void SetSessionCount(std::uint32_t value) { Write(m_savedDatas.sessionCount, value); }
    std::uint32_t lifetimeCollect() const { return m_savedDatas.lifetimeCollect; }
    void SetLifetimeCollect(std::uint32_t value) { Write(m_savedDatas.lifetimeCollect, value); }
    std::int32_t rateboxShown() const { return m_savedDatas.rateboxShown; }
    void SetRateboxShown(std::int32_t value) { Write(m_savedDatas.rateboxShown, value); }
    std::uint64_t softCurrency() const { return m_savedDatas.softCurrency; }
    // Takes the new balance, not an amount to add. The type is unsigned, so compare before
    // subtracting: 50 minus 100 would wrap to a huge balance.
    void SetSoftCurrency(std::uint64_t value) { Write(m_savedDatas.softCurrency, value); }
    std::uint64_t hardCurrency() const { return m_savedDatas.hardCurrency; }
    void SetHardCurrency(std::uint64_t value) { Write(m_savedDatas.hardCurrency, value); }
    // Refers to the stored string, so copy it if the old name is needed after SetPlayerName.
    const std::string& playerName() const { return m_savedDatas.playerName; }
    // Taken by value and moved on, so a temporary reaches the record without a copy.
    void SetPlayerName(std::string value) { Write(m_savedDatas.playerName, std::move(value)); }
    // The rank as stored by its setter. playerWorldRank is a separate figure, computed from
    // progress, and neither updates the other.
    std::uint64_t playerRank() const { return m_savedDatas.playRank; }
    void SetPlayerRank(std::uint64_t value) { Write(m_savedDatas.playRank, value); }
    std::uint64_t gameWonCount() const { return m_savedDatas.gameWonCount; }
    // Wins and losses are the two inputs of WinRate, so a finished game should raise exactly one
    // of them.
    void SetGameWonCount(std::uint64_t value) { Write(m_savedDatas.gameWonCount, value); }
    std::uint64_t gameLostCount() const { return m_savedDatas.gameLostCount; }
    void SetGameLostCount(std::uint64_t value) { Write(m_savedDatas.gameLostCount, value); }
    std::uint64_t throwCount() const { return m_savedDatas.throwCount; }
    void SetThrowCount(std::uint64_t value) { Write(m_savedDatas.throwCount, value); }
    std::uint64_t cornholeCount() const { return m_savedDatas.cornholeCount; }
    void SetCornholeCount(std::uint64_t value) { Write(m_savedDatas.cornholeCount, value); }
    std::uint64_t totalScore() const { return m_savedDatas.totalScore; }
    void SetTotalScore(std::uint64_t value) { Write(m_savedDatas.totalScore, value); }
    std::uint64_t tournamentDoneCount() const { return m_savedDatas.tournamentDoneCount; }
    void SetTournamentDoneCount(std::uint64_t value) { Write(m_savedDatas.tournamentDoneCount, value); }
    std::uint32_t lastDailyVIPGiftDate() const { return m_savedDatas.lastDailyVIPGiftDate; }
    // Independent of the ordinary daily gift: hasDailyGiftAvailable does not look at this date.
    void SetLastDailyVIPGiftDate(std::uint32_t value) { Write(m_savedDatas.lastDailyVIPGiftDate, value); }
    std::uint32_t lastWeeklyVIPGiftDate() const { return m_savedDatas.lastWeeklyVIPGiftDate; }
    void SetLastWeeklyVIPGiftDate(std::uint32_t value) { Write(m_savedDatas.lastWeeklyVIPGiftDate, value); }
    std::int32_t weeklyVIPGiftProgression() const { return m_savedDatas.weeklyVIPGiftProgression; }
    void SetWeeklyVIPGiftProgression(std::int32_t value) { Write(m_savedDatas.weeklyVIPGiftProgression, value); }
    std::int32_t selectedFederationIndex() const { return m_savedDatas.selectedFederation; }
    // Stored as given. None of the index setters in this class checks its value against the
    // catalogue, so the caller has to keep it in range.
    void SetSelectedFederationIndex(std::int32_t value) { Write(m_savedDatas.selectedFederation, value); }
    std::uint32_t tournamentUSACooldownRemainingTime() const { return m_savedDatas.tournamentUSACooldownRemainingTime; }
    // No method of this class counts the time down; the caller works out the remainder and stores
    // it here.
    void SetTournamentUSACooldownRemainingTime(std::uint32_t value) {
        Write(m_savedDatas.tournamentUSACooldownRemainingTime, value);
    }
    std::uint32_t tournamentInternationalCooldownRemainingTime() const {
        return m_savedDatas.tournamentInternationalCooldownRemainingTime;
    }
    void SetTournamentInternationalCooldownRemainingTime(std::uint32_t value) {
        Write(m_savedDatas.tournamentInternationalCooldownRemainingTime, value);
    }
    bool tournamentModeIsInternational() const { return m_savedDatas.tournamentModeIsInternational; }
    void SetTournamentModeIsInternational(bool value) { Write(m_savedDatas.tournamentModeIsInternational, value); }
    bool tournamentIsUnlocked() const { return m_savedDatas.tournamentIsUnlocked; }
    // This class does not compare the player's rank with the configured unlock rank. The caller
    // decides and records the result.
    void SetTournamentIsUnlocked(bool value) { Write(m_savedDatas.tournamentIsUnlocked, value); }
    bool tournamentInternationalIsUnlocked() const { return m_savedDatas.tournamentInternationalIsUnlocked; }
    void SetTournamentInternationalIsUnlocked(bool value) { Write(m_savedDatas.tournamentInternationalIsUnlocked, value); }
    std::int32_t lastRndOpponentFederationIndex() const { return m_savedDatas.lastRndOpponentFederationIndex; }
    void SetLastRndOpponentFederationIndex(std::int32_t value) { Write(m_savedDatas.lastRndOpponentFederationIndex, value); }
    std::int32_t lastRndOpponentNationIndex() const { return m_savedDatas.lastRndOpponentNationIndex; }
    void SetLastRndOpponentNationIndex(std::int32_t value) { Write(m_savedDatas.lastRndOpponentNationIndex, value); }
    std::int32_t selectedBag() const { return m_savedDatas.selectedBag; }
    // Does not check that the bag is in unlockedBags; the selection and the unlocked lists are
    // separate fields.
    void SetSelectedBag(std::int32_t value) { Write(m_savedDatas.selectedBag, value); }
    std::int32_t selectedBoard() const { return m_savedDatas.selectedBoard; }
    void SetSelectedBoard(std::int32_t value) { Write(m_savedDatas.selectedBoard, value); }
    std::int32_t selectedCharacter() const { return m_savedDatas.selectedCharacter; }
    void SetSelectedCharacter(std::int32_t value) { Write(m_savedDatas.selectedCharacter, value); }
    std::int32_t selectedFx() const { return m_savedDatas.selectedFx; }
    void SetSelectedFx(std::int32_t value) { Write(m_savedDatas.selectedFx, value); }
    std::int32_t levelProgression() const { return m_savedDatas.levelProgression; }
    void SetLevelProgression(std::int32_t value) { Write(m_savedDatas.levelProgression, value); }
    std::int32_t postGameLevelDoneCount() const { return m_savedDatas.postGameLevelDoneCount; }
    void SetPostGameLevelDoneCount(std::int32_t value) { Write(m_savedDatas.postGameLevelDoneCount, value); }
    std::int32_t totalLevelDoneCount() const { return m_savedDatas.totalLevelDoneCount; }
    // Feeds playerWorldRank, where each level up to 100 lowers the sum. Levels beyond 100 have no
    // further effect there.
    void SetTotalLevelDoneCount(std::int32_t value) { Write(m_savedDatas.totalLevelDoneCount, value); }
    bool haveCompleteTutorial() const { return m_savedDatas.haveCompleteTutorial; }
    void SetHaveCompleteTutorial(bool value) { Write(m_savedDatas.haveCompleteTutorial, value); }
    bool gotTwitterReward() const { return m_savedDatas.gotTwitterReward; }
    void SetGotTwitterReward(bool value) { Write(m_savedDatas.gotTwitterReward, value); }
    bool gotInstagramReward() const { return m_savedDatas.gotInstagramReward; }
    void SetGotInstagramReward(bool value) { Write(m_savedDatas.gotInstagramReward, value); }

    // Every change asks for the deferred save, so no progress waits for a pause or a quit; a change
    // made in place to a live list calls it when it must not wait for another setter.
    void MarkDirty();

    // Live lists: changing them in place reaches the file with the next save some setter made due.
    std::vector<std::int32_t>& unlockedBags() { return m_savedDatas.unlockedBags; }
    // Check for an existing entry before adding one. contentUnlockedCount and playerWorldRank go
    // by the list's length, so a duplicate would count as another unlock.
    std::vector<std::int32_t>& unlockedBoards() { return m_savedDatas.unlockedBoards; }
    std::vector<std::int32_t>& unlockedCharacters() { return m_savedDatas.unlockedCharacters; }
    std::vector<std::int32_t>& unlockedFxs() { return m_savedDatas.unlockedFxs; }
    // Replaces the whole list and marks the data dirty, which an edit through unlockedBags() does
    // not do by itself.
    void SetUnlockedBags(std::vector<std::int32_t> value) { Write(m_savedDatas.unlockedBags, std::move(value)); }
    void SetUnlockedBoards(std::vector<std::int32_t> value) { Write(m_savedDatas.unlockedBoards, std::move(value)); }
    void SetUnlockedCharacters(std::vector<std::int32_t> value) { Write(m_savedDatas.unlockedCharacters, std::move(value)); }
    void SetUnlockedFxs(std::vector<std::int32_t> value) { Write(m_savedDatas.unlockedFxs, std::move(value)); }
    // Has no replacing setter, so follow an edit with MarkDirty unless another setter runs anyway.
    // Each entry lowers the sum in playerWorldRank by 8 increments.
    std::vector<std::int32_t>& federationDefeated() { return m_savedDatas.federationDefeated; }
    // Works like federationDefeated, but each entry weighs 16 increments in playerWorldRank.
    std::vector<std::int32_t>& nationsDefeated() { return m_savedDatas.nationsDefeated; }
    // One flag per mission, in order; the first false marks the current one. Indexing a vector of
    // bool yields a proxy rather than a bool reference, so "auto flag = list[i]" still refers to
    // the list.
    std::vector<bool>& gameWonMissionClearArray() { return m_savedDatas.gameWonMissionClearArray; }
    std::vector<bool>& throwCountMissionClearArray() { return m_savedDatas.throwCountMissionClearArray; }
    std::vector<bool>& cornholeCountMissionClearArray() { return m_savedDatas.cornholeCountMissionClearArray; }
    std::vector<bool>& totalScoreMissionClearArray() { return m_savedDatas.totalScoreMissionClearArray; }
    std::vector<bool>& tournamentDoneCountMissionClearArray() { return m_savedDatas.tournamentDoneCountMissionClearArray; }
    std::vector<bool>& contentUnlockedCountMissionClearArray() { return m_savedDatas.contentUnlockedCountMissionClearArray; }

    // Preferences
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    // Leaves the music and effects volumes alone, so switching sound back on restores the previous
    // mix.
    void SetIsSoundActive(bool value);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void SetIsVibrationActive(bool value) { Write(m_playerPrefDatas.vibrationActive, value); }
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    // Expects 0 to 1. The value is neither clamped when stored nor when turned into decibels: 1.25
    // would set the mixer to +20.
    void SetMusicVolume(float value);
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    void SetSfxVolume(float value);
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void SetEnableOENotifications(bool value) { Write(m_playerPrefDatas.enableOENotifications, value); }
    bool firstTimeOEPopup() const { return m_playerPrefDatas.firstTimeOEPopup; }
    void SetFirstTimeOEPopup(bool value) { Write(m_playerPrefDatas.firstTimeOEPopup, value); }

    // The daily gift
    std::chrono::system_clock::time_point lastDailyGiftDate() const;
    void UpdateLastDailyGiftDate();
    // A clock that was once far ahead (a start in 2099) must not lock rewards until that day:
    // a gift day later than tomorrow becomes now (the next gift is due tomorrow), a cooldown
    // ending further away than its full length runs its full length from now.
    void MendFutureTimes(std::uint32_t now);
    bool hasDailyGiftAvailable() const;

    // Derived
    float WinRate() const;
    // Computed anew on each call from the lists, the level count, the catalogue sizes and the
    // configured increment. A smaller number is a better rank.
    std::uint64_t playerWorldRank() const;
    std::int32_t contentUnlockedCount() const;
    // A result of 0 can mean the first mission is open or that all are cleared. Callers that need
    // the difference have to look at the clear flags; the same goes for the other mission indices.
    std::int32_t gameWonCurrentMissionIndex() const { return CurrentMissionIndex(m_savedDatas.gameWonMissionClearArray); }
    std::int32_t throwCountCurrentMissionIndex() const { return CurrentMissionIndex(m_savedDatas.throwCountMissionClearArray); }
    std::int32_t cornholeCountCurrentMissionIndex() const {
        return CurrentMissionIndex(m_savedDatas.cornholeCountMissionClearArray);
    }
    std::int32_t totalScoreCurrentMissionIndex() const { return CurrentMissionIndex(m_savedDatas.totalScoreMissionClearArray); }
    std::int32_t tournamentDoneCountCurrentMissionIndex() const {
        return CurrentMissionIndex(m_savedDatas.tournamentDoneCountMissionClearArray);
    }
    std::int32_t contentUnlockedCountCurrentMissionIndex() const {
        return CurrentMissionIndex(m_savedDatas.contentUnlockedCountMissionClearArray);
    }

private:
    template <class T, class V>
    void Write(T& field, V&& value) {
        if (field == value)
            return; // nothing new to save
        field = std::forward<V>(value);
        MarkDirty();
    }

    static std::int32_t CurrentMissionIndex(const std::vector<bool>& clears);
    // Touches no member, so its result takes effect when LoadDatas assigns it.
    static PlayerPrefDatas ReadPreferences();
    void WritePreferences() const;
    // Not const, because a file that cannot be opened or moved aside sets m_saveProtected. Failure
    // is not returned; the caller gets new data instead.
    SavedDatas ReadSaveFile();
    void KeepBrokenSaveAside(const std::filesystem::path& path, const std::string& reason);
    // Reports through m_dirty: cleared after a successful write, still set after a failed or
    // refused one.
    void WriteSaveFile();

    const GameConfig& m_config;
    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    // Cleared by a successful write, by a write request before loading, and at the end of
    // LoadSettings.
    bool m_dirty = false;
    bool m_dataLoaded = false; // writing is refused until the first load attempt has finished
    // Nothing in this class resets it, so the protection lasts as long as the object.
    bool m_saveProtected = false; // the file at start could not be opened: never written over
    // Text of the latest failed write, kept for unsavedReason.
    std::string m_lastWriteError;
    // Told about each attempt by WriteSaveFile; it supplies the failure count and the delay before
    // the next try.
    Engine::WriteRetry m_writeRetry;
};

} // namespace Zibbet
