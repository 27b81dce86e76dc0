#include "match/MatchServices.h"

namespace Zibbet {

namespace {

GameDatas* s_datas = nullptr;
GameConfig* s_config = nullptr;
GameAssets* s_assets = nullptr;

} // namespace

GameDatas& MatchServices::datas() {
    static GameDatas fallback(config());
    return s_datas ? *s_datas : fallback;
}

GameConfig& MatchServices::config() {
    static GameConfig fallback;
    return s_config ? *s_config : fallback;
}

GameAssets& MatchServices::assets() {
    static GameAssets fallback;
    return s_assets ? *s_assets : fallback;
}

void MatchServices::Use(GameDatas* datas, GameConfig* config, GameAssets* assets) {
    if (datas)
        s_datas = datas;
    if (config)
        s_config = config;
    if (assets)
        s_assets = assets;
}

void MatchServices::Reset() {
    s_datas = nullptr;
    s_config = nullptr;
    s_assets = nullptr;
}

} // namespace Zibbet
