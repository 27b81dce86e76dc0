#pragma once

#include "content/GameAssets.h"
#include "core/GameConfig.h"
#include "core/GameDatas.h"

namespace Zibbet {

// Where the match finds the player data, the configuration and the catalogue: the application
// manager's, unless a test or a tool installed its own.
class MatchServices {
public:
    static GameDatas& datas();
    static GameConfig& config();
    static GameAssets& assets();

    // Any argument may be null to keep the current one.
    static void Use(GameDatas* datas, GameConfig* config, GameAssets* assets);
    static void Reset();
    // Lets the application core grant the start-up VIP items and count the catalogue.
    static void InstallApplicationHooks();
};

} // namespace Zibbet
