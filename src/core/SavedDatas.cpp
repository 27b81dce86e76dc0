/*
 * Turns the player's progress record into the bytes of the save file and back. Writing goes from
 * record to JSON text to wrapped stream; reading unwraps the stream, applies the JSON to a default
 * record, then corrects the counters and the name. Both directions walk the same VisitFields list,
 * so a field missing there is neither saved nor loaded. UpdateSaveDatas is a separate step that
 * FromSaveFile does not run, because it needs the game settings.
 */
#include "core/SavedDatas.h"

#include "core/JsonField.h"
#include "core/MsNrbfString.h"
#include "engine/core/JsonText.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Zibbet {

namespace {

// Only ever grows the list: flags keep their index, and a list longer than the goals keeps its
// tail. With 3 flags and 5 goals, two false flags are appended.
void PadMissions(std::vector<bool>& clears, const std::vector<std::int32_t>& goals) {
    if (clears.size() < goals.size())
        clears.resize(goals.size(), false);
}

// Only an empty list gets item 0; a list that holds other items but not 0 stays as it is.
void OwnFirstItem(std::vector<std::int32_t>& owned) {
    if (owned.empty())
        owned.push_back(0);
}

// Each key is paired with a pointer into the record, so the correction lands in the record itself
// and the log can name the field.
void ClampCounters(SavedDatas& record) {
    // A count below zero would keep the player on level 0 (or worse) forever.
    const std::pair<const char*, std::int32_t*> counters[] = {
        {"levelProgression", &record.levelProgression},
        {"postGameLevelDoneCount", &record.postGameLevelDoneCount},
        {"totalLevelDoneCount", &record.totalLevelDoneCount},
    };
    for (const auto& [key, value] : counters) {
        if (*value >= 0)
            continue;
        Engine::Log::Warning(std::string("Save file: ") + key + " was " + std::to_string(*value) + "; using 0");
        *value = 0;
    }
}

// The name field takes PLAYER_NAME_LENGTH characters; a longer stored name was not typed there.
void CutPlayerName(std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // In UTF-8 a byte of the form 10xxxxxx continues a character; every other byte is counted
        // as the start of one.
        const bool startsCharacter = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
        // The cut falls on the first byte of the character that is one too many, so no character
        // is split. With 15 two-byte letters the 15th starts at byte 28, and the name keeps bytes
        // 0 to 27.
        if (startsCharacter && ++characters > SavedDatas::PLAYER_NAME_LENGTH) {
            Engine::Log::Warning("Save file: playerName is longer than " +
                                 std::to_string(SavedDatas::PLAYER_NAME_LENGTH) + " characters (" +
                                 std::to_string(name.size()) + " bytes); keeping its first " +
                                 std::to_string(SavedDatas::PLAYER_NAME_LENGTH));
            name.resize(i);
            return;
        }
    }
}

} // namespace

std::string SavedDatas::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, where the plain json type would sort the keys.
    VisitFields(*this, [&](const char* key, const auto& field) { json[key] = field; });
    // A name typed on a device may hold broken UTF-8; it must never stop the save.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// On failure the record is left untouched, since nothing is read before the object check.
bool SavedDatas::ApplyJson(std::string_view text, std::string* error) {
    const auto json = Engine::JsonText::Parse(text);
    if (!json.is_object()) {
        if (error)
            *error = json.is_discarded() ? "invalid JSON" : "JSON is not an object";
        return false;
    }
    VisitFields(*this, [&](const char* key, auto& field) { JsonField::Read(json, key, field, "Save file: "); });
    ClampCounters(*this);
    CutPlayerName(playerName);
    return true;
}

std::string SavedDatas::ToSaveFile() const { return MsNrbfString::Wrap(ToJson()); }

std::optional<SavedDatas> SavedDatas::FromSaveFile(std::string_view bytes, std::string* error) {
    const auto text = MsNrbfString::Unwrap(bytes, error);
    if (!text)
        return std::nullopt;
    // Starting from a default record means a key missing from an older file takes its default from
    // the header.
    SavedDatas record;
    if (!record.ApplyJson(*text, error))
        return std::nullopt;
    return record;
}

// Each list of flags must be paired with the goals of the same mission. Running it again with the
// same settings changes nothing.
void SavedDatas::UpdateSaveDatas(const GameConfig::GameSettings& settings) {
    PadMissions(gameWonMissionClearArray, settings.gameWonMissionGoalArray);
    PadMissions(throwCountMissionClearArray, settings.throwCountMissionGoalArray);
    PadMissions(cornholeCountMissionClearArray, settings.cornholeCountMissionGoalArray);
    PadMissions(totalScoreMissionClearArray, settings.totalScoreMissionGoalArray);
    PadMissions(tournamentDoneCountMissionClearArray, settings.tournamentDoneCountMissionGoalArray);
    PadMissions(contentUnlockedCountMissionClearArray, settings.contentUnlockedCountMissionGoalArray);
    OwnFirstItem(unlockedBags);
    OwnFirstItem(unlockedBoards);
    OwnFirstItem(unlockedCharacters);
    OwnFirstItem(unlockedFxs);
}

} // namespace Zibbet
