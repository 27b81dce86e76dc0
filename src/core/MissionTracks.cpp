/*
 * Works out how far the player is along each mission track and marks reached goals as cleared.
 * Four lookups turn a track into its counter, goals, clear flags and prizes, which are parallel
 * lists sharing one mission index. Of combines the first three into a snapshot, and the other
 * public methods decide from that snapshot. Nothing is cached here, so each call reflects the data
 * as it stands. Only ClearCurrent writes, and it sets a single flag.
 */
#include "core/MissionTracks.h"

#include "content/GameAssets.h"
#include "core/GameConfig.h"
#include "core/GameDatas.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Zibbet {

namespace {

using Track = MissionTracks::Track;

std::uint64_t Counter(Track track, const GameDatas& datas) {
    switch (track) {
    case Track::Throws: return datas.throwCount();
    case Track::Cornholes: return datas.cornholeCount();
    case Track::TotalScore: return datas.totalScore();
    case Track::Victories: return datas.gameWonCount();
    case Track::Tournaments: return datas.tournamentDoneCount();
    // A negative count would turn into a huge unsigned number and reach every goal, so it is
    // raised to 0 first.
    case Track::ItemsOwned: return static_cast<std::uint64_t>(std::max(0, datas.contentUnlockedCount()));
    }
    return 0;
}

const std::vector<std::int32_t>& Goals(Track track, const GameConfig& config) {
    const auto& game = config.game;
    switch (track) {
    case Track::Throws: return game.throwCountMissionGoalArray;
    case Track::Cornholes: return game.cornholeCountMissionGoalArray;
    case Track::TotalScore: return game.totalScoreMissionGoalArray;
    case Track::Victories: return game.gameWonMissionGoalArray;
    case Track::Tournaments: return game.tournamentDoneCountMissionGoalArray;
    case Track::ItemsOwned: return game.contentUnlockedCountMissionGoalArray;
    }
    return game.throwCountMissionGoalArray;
}

// Read-only view of the flags, picked by overload when the datas are const, as in Of.
const std::vector<bool>& Clears(Track track, const GameDatas& datas) {
    const auto& saved = datas.savedDatas();
    switch (track) {
    case Track::Throws: return saved.throwCountMissionClearArray;
    case Track::Cornholes: return saved.cornholeCountMissionClearArray;
    case Track::TotalScore: return saved.totalScoreMissionClearArray;
    case Track::Victories: return saved.gameWonMissionClearArray;
    case Track::Tournaments: return saved.tournamentDoneCountMissionClearArray;
    case Track::ItemsOwned: return saved.contentUnlockedCountMissionClearArray;
    }
    return saved.throwCountMissionClearArray;
}

// Picked when the datas are not const. It returns a reference so that ClearCurrent changes the
// stored flags and not a copy; both overloads have to map a track to the same flags.
std::vector<bool>& Clears(Track track, GameDatas& datas) {
    switch (track) {
    case Track::Throws: return datas.throwCountMissionClearArray();
    case Track::Cornholes: return datas.cornholeCountMissionClearArray();
    case Track::TotalScore: return datas.totalScoreMissionClearArray();
    case Track::Victories: return datas.gameWonMissionClearArray();
    case Track::Tournaments: return datas.tournamentDoneCountMissionClearArray();
    case Track::ItemsOwned: return datas.contentUnlockedCountMissionClearArray();
    }
    return datas.throwCountMissionClearArray();
}

const UnlockableContentArray& Prizes(Track track, const GameAssets& assets) {
    switch (track) {
    case Track::Throws: return assets.throwCountMissionUnlockableContentArray;
    case Track::Cornholes: return assets.cornholeCountMissionUnlockableContentArray;
    case Track::TotalScore: return assets.totalScoreMissionUnlockableContentArray;
    case Track::Victories: return assets.gameWonMissionUnlockableContentArray;
    case Track::Tournaments: return assets.tournamentDoneCountMissionUnlockableContentArray;
    case Track::ItemsOwned: return assets.contentUnlockedCountMissionUnlockableContentArray;
    }
    return assets.throwCountMissionUnlockableContentArray;
}

} // namespace

MissionTracks::View MissionTracks::Of(Track track, const GameDatas& datas, const GameConfig& config) {
    View view;
    view.counter = Counter(track, datas);
    const auto& clears = Clears(track, datas);
    const auto& goals = Goals(track, config);
    // A track without goals (or with fewer goals than clears) has nothing left to reach.
    view.finished = clears.empty() || clears.back();
    // Flags {true, true, false} give index 2. When no flag is open the index falls back to 0, so
    // it says nothing about progress unless finished is false.
    const auto firstOpen = std::find(clears.begin(), clears.end(), false);
    view.missionIndex = firstOpen == clears.end() ? 0 : static_cast<int>(firstOpen - clears.begin());
    // With flags {true, true, false} but only two goals, index 2 has no goal: the track counts as
    // finished and the goal stays 0.
    if (static_cast<std::size_t>(view.missionIndex) >= goals.size()) {
        view.finished = true;
        return view;
    }
    view.goal = goals[static_cast<std::size_t>(view.missionIndex)];
    // The comparison is unsigned, so a negative goal is raised to 0 and counts as reached at once.
    // A counter equal to the goal is enough.
    view.claimable = !view.finished && view.counter >= static_cast<std::uint64_t>(std::max(0, view.goal));
    return view;
}

UnlockableContentPtr MissionTracks::CurrentPrize(Track track, const GameDatas& datas, const GameConfig& config,
                                                  const GameAssets& assets) {
    // The prize is returned whether or not the goal is reached yet. Once ClearCurrent succeeds the
    // index moves on, so a caller that wants the prize of the goal being cleared must ask for it
    // first.
    const View view = Of(track, datas, config);
    const auto& prizes = Prizes(track, assets);
    if (view.finished || static_cast<std::size_t>(view.missionIndex) >= prizes.size())
        return nullptr;
    return prizes[static_cast<std::size_t>(view.missionIndex)];
}

// Clears one goal per call. With goals 10 and 50 and a counter of 60, the first call clears index
// 0 and a second call clears index 1. A claimable view is not finished, so an open flag exists and
// the index is within the flags.
bool MissionTracks::ClearCurrent(Track track, GameDatas& datas, const GameConfig& config) {
    const View view = Of(track, datas, config);
    if (!view.claimable)
        return false;
    // In place: the save that the prize's unlock schedules carries it, so a kill before the
    // prize is granted leaves the goal to claim again.
    Clears(track, datas)[static_cast<std::size_t>(view.missionIndex)] = true;
    return true;
}

// Stops at the first claimable track. A goal waiting on Tournaments or ItemsOwned alone leaves the
// result false.
bool MissionTracks::AnyClaimable(const GameDatas& datas, const GameConfig& config) {
    for (Track track : {Track::Throws, Track::Cornholes, Track::TotalScore, Track::Victories})
        if (Of(track, datas, config).claimable)
            return true;
    return false;
}

} // namespace Zibbet
