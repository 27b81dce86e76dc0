#pragma once

#include <string>

// A save written by hand from the file-format table, so the codec is checked against the format
// and not against itself. The JSON is 1413 bytes: its length prefix takes two bytes (0x85 0x0B).
namespace SaveFileFixture {

inline const std::string JSON =
    R"({"lastApplicationLaunchTime":1766000000,"consecutiveDaysLaunches":3,"lastApplicationQuitTime":0,)"
    R"("firstApplicationLaunchTime":1765000000,"sessionCount":12,"lifetimeCollect":0,"rateboxShown":1,)"
    R"("softCurrency":18446744073709551615,"hardCurrency":7,"playerName":"Zoé 🌽","playRank":42,)"
    R"("gameWonCount":9,"gameLostCount":4,"throwCount":120,"cornholeCount":17,"totalScore":311,)"
    R"("tournamentDoneCount":2,"lastDailyGiftDate":1765900000,"lastDailyVIPGiftDate":0,)"
    R"("lastWeeklyVIPGiftDate":0,"weeklyVIPGiftProgression":0,"gameWonMissionClearArray":[true,false],)"
    R"("throwCountMissionClearArray":[false],"cornholeCountMissionClearArray":[],)"
    R"("totalScoreMissionClearArray":[true,true,false],"tournamentDoneCountMissionClearArray":[],)"
    R"("contentUnlockedCountMissionClearArray":[false],"selectedFederation":-1,"federationDefeated":[0,3],)"
    R"("nationsDefeated":[],"tournamentUSACooldownRemainingTime":1765990000,)"
    R"("tournamentInternationalCooldownRemainingTime":0,"tournamentModeIsInternational":false,)"
    R"("tournamentIsUnlocked":true,"tournamentInternationalIsUnlocked":false,)"
    R"("lastRndOpponentFederationIndex":5,"lastRndOpponentNationIndex":-1,"selectedBag":2,)"
    R"("unlockedBags":[0,2],"selectedBoard":0,"unlockedBoards":[0],"selectedCharacter":1,)"
    R"("unlockedCharacters":[0,1],"selectedFx":0,"unlockedFxs":[0],"levelProgression":14,)"
    R"("postGameLevelDoneCount":0,"totalLevelDoneCount":14,"haveCompleteTutorial":true,)"
    R"("gotTwitterReward":false,"gotInstagramReward":true})";

inline std::string Bytes() {
    using namespace std::string_literals;
    return "\x00"s                 // serialization stream header
           "\x01\x00\x00\x00"s     // root id 1
           "\xFF\xFF\xFF\xFF"s     // header id -1
           "\x01\x00\x00\x00"s     // major version 1
           "\x00\x00\x00\x00"s     // minor version 0
           "\x06"s                 // object string
           "\x01\x00\x00\x00"s     // object id 1
           "\x85\x0B"s             // 1413 = 0b1011_0000101: 0x05 | 0x80, then 0x0B
           + JSON + "\x0B"s;       // message end
}

} // namespace SaveFileFixture
