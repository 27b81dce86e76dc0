#pragma once

#include "content/UnlockableContentScriptable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Zibbet {

class GameDatas;
class GameAssets;
class GameConfig;

// The six lifetime statistics the missions follow, each with its goals, which of them are
// cleared and the prize of each. The statistics screen and the main menu's badge read them.
class MissionTracks {
public:
    enum class Track { Throws, Cornholes, TotalScore, Victories, Tournaments, ItemsOwned };
    static constexpr std::array<Track, 6> ALL{Track::Throws,    Track::Cornholes,   Track::TotalScore,
                                              Track::Victories, Track::Tournaments, Track::ItemsOwned};

    struct View {
        std::uint64_t counter = 0;
        int goal = 0;          // the goal at the current mission index, 0 when there is none
        int missionIndex = 0;  // the first goal not cleared
        bool finished = true;  // every goal cleared (or none authored)
        bool claimable = false;
    };

    static View Of(Track track, const GameDatas& datas, const GameConfig& config);
    // The prize of the current goal; null when the catalogue has none for it.
    static UnlockableContentPtr CurrentPrize(Track track, const GameDatas& datas, const GameConfig& config,
                                             const GameAssets& assets);
    // Marks the current goal cleared when it is reached; false (and nothing changed) otherwise.
    static bool ClearCurrent(Track track, GameDatas& datas, const GameConfig& config);
    // The main menu's badge: one of the first four tracks has a goal to claim.
    static bool AnyClaimable(const GameDatas& datas, const GameConfig& config);
};

} // namespace Zibbet
