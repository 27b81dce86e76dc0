#pragma once

#include "core/GameConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zibbet {

// The player's progress: the one record written to "product.sav". The order of the fields is the
// order of the keys in the file.
struct SavedDatas {
    std::uint32_t lastApplicationLaunchTime = 0;
    std::uint32_t consecutiveDaysLaunches = 0;
    std::uint32_t lastApplicationQuitTime = 0;
    std::uint32_t firstApplicationLaunchTime = 0;
    std::uint32_t sessionCount = 0;
    std::uint32_t lifetimeCollect = 0;
    std::int32_t rateboxShown = 0;
    std::uint64_t softCurrency = 0;
    std::uint64_t hardCurrency = 0;
    std::string playerName = "PLAYER";
    std::uint64_t playRank = 1;
    std::uint64_t gameWonCount = 0;
    std::uint64_t gameLostCount = 0;
    std::uint64_t throwCount = 0;
    std::uint64_t cornholeCount = 0;
    std::uint64_t totalScore = 0;
    std::uint64_t tournamentDoneCount = 0;
    std::uint32_t lastDailyGiftDate = 0;
    std::uint32_t lastDailyVIPGiftDate = 0;
    std::uint32_t lastWeeklyVIPGiftDate = 0;
    std::int32_t weeklyVIPGiftProgression = 0;
    std::vector<bool> gameWonMissionClearArray;
    std::vector<bool> throwCountMissionClearArray;
    std::vector<bool> cornholeCountMissionClearArray;
    std::vector<bool> totalScoreMissionClearArray;
    std::vector<bool> tournamentDoneCountMissionClearArray;
    std::vector<bool> contentUnlockedCountMissionClearArray;
    std::int32_t selectedFederation = -1;
    std::vector<std::int32_t> federationDefeated;
    std::vector<std::int32_t> nationsDefeated;
    std::uint32_t tournamentUSACooldownRemainingTime = 0;
    std::uint32_t tournamentInternationalCooldownRemainingTime = 0;
    bool tournamentModeIsInternational = false;
    bool tournamentIsUnlocked = false;
    bool tournamentInternationalIsUnlocked = false;
    std::int32_t lastRndOpponentFederationIndex = -1;
    std::int32_t lastRndOpponentNationIndex = -1;
    std::int32_t selectedBag = 0;
    std::vector<std::int32_t> unlockedBags;
    std::int32_t selectedBoard = 0;
    std::vector<std::int32_t> unlockedBoards;
    std::int32_t selectedCharacter = 0;
    std::vector<std::int32_t> unlockedCharacters;
    std::int32_t selectedFx = 0;
    std::vector<std::int32_t> unlockedFxs;
    std::int32_t levelProgression = 0;
    std::int32_t postGameLevelDoneCount = 0;
    std::int32_t totalLevelDoneCount = 0;
    bool haveCompleteTutorial = false;
    bool gotTwitterReward = false;
    bool gotInstagramReward = false;

    static constexpr const char* FILENAME = "product.sav";
    static constexpr std::size_t FIELD_COUNT = 51;
    static constexpr std::size_t PLAYER_NAME_LENGTH = 14; // characters, as the name field allows

    // JSON text without white space, members in field order.
    std::string ToJson() const;
    // Present keys overwrite, missing keys keep the current value, unknown keys are ignored.
    // False (with the reason) when the text is not a JSON object.
    bool ApplyJson(std::string_view text, std::string* error = nullptr);

    // The whole file: the JSON wrapped in its one-string MS-NRBF stream.
    std::string ToSaveFile() const;
    // A fresh record with the file applied, or nothing when the file cannot be read.
    static std::optional<SavedDatas> FromSaveFile(std::string_view bytes, std::string* error = nullptr);

    // Brings a loaded record up to the current game: mission arrays padded to their goal counts,
    // the first item of every kind owned. Does not count as a change of the player's data.
    void UpdateSaveDatas(const GameConfig::GameSettings& settings);

    bool operator==(const SavedDatas&) const = default;

    // Calls visit(key, field) for every persisted field, in file order.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit);
};

template <class Self, class Visitor>
void SavedDatas::VisitFields(Self& self, Visitor&& visit) {
    visit("lastApplicationLaunchTime", self.lastApplicationLaunchTime);
    visit("consecutiveDaysLaunches", self.consecutiveDaysLaunches);
    visit("lastApplicationQuitTime", self.lastApplicationQuitTime);
    visit("firstApplicationLaunchTime", self.firstApplicationLaunchTime);
    visit("sessionCount", self.sessionCount);
    visit("lifetimeCollect", self.lifetimeCollect);
    visit("rateboxShown", self.rateboxShown);
    visit("softCurrency", self.softCurrency);
    visit("hardCurrency", self.hardCurrency);
    visit("playerName", self.playerName);
    visit("playRank", self.playRank);
    visit("gameWonCount", self.gameWonCount);
    visit("gameLostCount", self.gameLostCount);
    visit("throwCount", self.throwCount);
    visit("cornholeCount", self.cornholeCount);
    visit("totalScore", self.totalScore);
    visit("tournamentDoneCount", self.tournamentDoneCount);
    visit("lastDailyGiftDate", self.lastDailyGiftDate);
    visit("lastDailyVIPGiftDate", self.lastDailyVIPGiftDate);
    visit("lastWeeklyVIPGiftDate", self.lastWeeklyVIPGiftDate);
    visit("weeklyVIPGiftProgression", self.weeklyVIPGiftProgression);
    visit("gameWonMissionClearArray", self.gameWonMissionClearArray);
    visit("throwCountMissionClearArray", self.throwCountMissionClearArray);
    visit("cornholeCountMissionClearArray", self.cornholeCountMissionClearArray);
    visit("totalScoreMissionClearArray", self.totalScoreMissionClearArray);
    visit("tournamentDoneCountMissionClearArray", self.tournamentDoneCountMissionClearArray);
    visit("contentUnlockedCountMissionClearArray", self.contentUnlockedCountMissionClearArray);
    visit("selectedFederation", self.selectedFederation);
    visit("federationDefeated", self.federationDefeated);
    visit("nationsDefeated", self.nationsDefeated);
    visit("tournamentUSACooldownRemainingTime", self.tournamentUSACooldownRemainingTime);
    visit("tournamentInternationalCooldownRemainingTime", self.tournamentInternationalCooldownRemainingTime);
    visit("tournamentModeIsInternational", self.tournamentModeIsInternational);
    visit("tournamentIsUnlocked", self.tournamentIsUnlocked);
    visit("tournamentInternationalIsUnlocked", self.tournamentInternationalIsUnlocked);
    visit("lastRndOpponentFederationIndex", self.lastRndOpponentFederationIndex);
    visit("lastRndOpponentNationIndex", self.lastRndOpponentNationIndex);
    visit("selectedBag", self.selectedBag);
    visit("unlockedBags", self.unlockedBags);
    visit("selectedBoard", self.selectedBoard);
    visit("unlockedBoards", self.unlockedBoards);
    visit("selectedCharacter", self.selectedCharacter);
    visit("unlockedCharacters", self.unlockedCharacters);
    visit("selectedFx", self.selectedFx);
    visit("unlockedFxs", self.unlockedFxs);
    visit("levelProgression", self.levelProgression);
    visit("postGameLevelDoneCount", self.postGameLevelDoneCount);
    visit("totalLevelDoneCount", self.totalLevelDoneCount);
    visit("haveCompleteTutorial", self.haveCompleteTutorial);
    visit("gotTwitterReward", self.gotTwitterReward);
    visit("gotInstagramReward", self.gotInstagramReward);
}

} // namespace Zibbet
