#pragma once

#include "core/GameConfig.h"
#include "core/SavedDatas.h"

#include <string>
#include <string_view>

// Loads bytes the way the game loads "product.sav" (decode, fall back to a fresh record, migrate)
// and checks what every load must give: a usable record that survives its own save unchanged.
// Returns an empty string when all holds, otherwise what broke.
namespace SaveLoaderProbe {

inline const Zibbet::GameConfig::GameSettings& Settings() {
    static const Zibbet::GameConfig::GameSettings settings = [] {
        Zibbet::GameConfig::GameSettings s;
        s.gameWonMissionGoalArray = {1, 5, 10, 25};
        s.throwCountMissionGoalArray = {10, 50};
        s.contentUnlockedCountMissionGoalArray = {2};
        return s;
    }();
    return settings;
}

inline std::string Check(std::string_view bytes) {
    const auto decoded = Zibbet::SavedDatas::FromSaveFile(bytes);
    Zibbet::SavedDatas record = decoded ? *decoded : Zibbet::SavedDatas{};
    record.UpdateSaveDatas(Settings());
    if (record.unlockedBags.empty() || record.unlockedBoards.empty() || record.unlockedCharacters.empty() ||
        record.unlockedFxs.empty())
        return "an owned list is empty after migration";
    if (record.gameWonMissionClearArray.size() < Settings().gameWonMissionGoalArray.size() ||
        record.throwCountMissionClearArray.size() < Settings().throwCountMissionGoalArray.size())
        return "a mission array is shorter than its goals";
    const auto reread = Zibbet::SavedDatas::FromSaveFile(record.ToSaveFile());
    if (!reread)
        return "a saved record cannot be read back";
    if (!(*reread == record))
        return "a saved record reads back different";
    return {};
}

} // namespace SaveLoaderProbe
