#pragma once

#include "content/GameAssets.h"
#include "core/GameConfig.h"
#include "core/GameDatas.h"

namespace Zibbet {

// Where the match finds the player data, the configuration and the catalogue. The application
// manager installs its own; tests and tools install theirs. Until then process-wide defaults serve.
class MatchServices {
public:
    static GameDatas& datas();
    static GameConfig& config();
    static GameAssets& assets();

    // Any argument may be null to keep the current one.
    static void Use(GameDatas* datas, GameConfig* config, GameAssets* assets);
    static void Reset();
};

} // namespace Zibbet
