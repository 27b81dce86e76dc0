/*
 * Resolves the match's shared data on each call: an installed override comes first, then the
 * application manager. Only the catalogue has a third step, since the manager may have none to
 * give. Overrides are independent, so replacing one leaves the other two resolving as before.
 */
#include "match/MatchServices.h"

#include "content/GameAssetsLoader.h"
#include "core/ApplicationHooks.h"
#include "core/ApplicationManager.h"
#include "match/GameManager.h"

namespace Zibbet {

namespace {

GameDatas* s_datas = nullptr;
GameConfig* s_config = nullptr;
GameAssets* s_assets = nullptr;

} // namespace

GameDatas& MatchServices::datas() { return s_datas ? *s_datas : ApplicationManager::datas(); }

GameConfig& MatchServices::config() { return s_config ? *s_config : ApplicationManager::config(); }

GameAssets& MatchServices::assets() {
    if (s_assets)
        return *s_assets;
    if (GameAssets* application = ApplicationManager::assets())
        return *application;
    // No catalogue was given: the built-in minimum keeps every operation safe.
    static GameAssets fallback = GameAssetsLoader::Load(nullptr, nullptr, nullptr);
    // Built on the first call that gets this far, then shared by later ones.
    return fallback;
}

// Only the pointers are kept, so the objects must outlive their use here, until they are replaced
// or Reset is called.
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

void MatchServices::InstallApplicationHooks() {
    ApplicationHooks::unlockVipContent = [] { GameManager::UnlockVIPContent(); };
    ApplicationHooks::catalogueSizes = [] {
        // Looked up when the hook runs, so the counts follow a catalogue installed after the hook.
        const GameAssets& catalogue = assets();
        CatalogueSizes sizes;
        sizes.bags = static_cast<int>(catalogue.unlockableBagScriptableArray.size());
        sizes.boards = static_cast<int>(catalogue.unlockableBoardScriptableArray.size());
        sizes.characters = static_cast<int>(catalogue.unlockableCharacterScriptableArray.size());
        sizes.fxs = static_cast<int>(catalogue.unlockableFxScriptableArray.size());
        sizes.federations = static_cast<int>(catalogue.federationInfos.size());
        sizes.nations = static_cast<int>(catalogue.nationInfos.size());
        return sizes;
    };
}

} // namespace Zibbet
