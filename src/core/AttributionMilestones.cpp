/*
 * Reads milestone tokens from a JSON file into static strings shared by the whole program, and
 * hands a token to the attribution module on request. LoadSettings has to run before the first
 * Send, because the tokens start empty and Send drops an empty one without logging it. The result
 * of CountMilestoneToken can go straight to Send, since a count without a milestone gives an empty
 * string.
 */
#include "core/AttributionMilestones.h"

#include "publisher/attribution/MXAdjust.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Zibbet {

void AttributionMilestones::Send(const std::string& token) {
    if (!token.empty())
        Moxitune::MXAdjust::TrackEvent(token);
}

const std::string& AttributionMilestones::CountMilestoneToken(int count) {
    static const std::string none;
    // Only exact counts match: 50 has a token, 49 and 51 have none, so a caller that jumps past 50
    // misses it.
    switch (count) {
    case 10: return Levels10Token;
    case 50: return Levels50Token;
    case 100: return Levels100Token;
    case 200: return Levels200Token;
    case 300: return Levels300Token;
    case 400: return Levels400Token;
    case 500: return Levels500Token;
    default: return none;
    }
}

namespace {

// The length check also rejects an empty string, which find_first_not_of alone would let through.
bool IsToken(const std::string& text) {
    return text.size() == 6 && text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
}

} // namespace

bool AttributionMilestones::LoadSettings(const std::filesystem::path& path) {
    const auto text = Engine::FileIO::ReadAll(path);
    // With exceptions off, bad JSON parses to a discarded value, which is not an object, so it
    // fails the same check as a missing file.
    const auto file = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto& document = file.is_object() && file.contains("tokens") ? file["tokens"] : file;
    if (!document.is_object()) {
        Engine::Log::Error("AttributionMilestones - cannot read " + path.string() + "; no milestone is sent");
        return false;
    }
    const std::pair<const char*, std::string*> fields[] = {
        {"FSLevelsPlayed5Token", &FSLevelsPlayed5Token}, {"FSLevelsPlayed10Token", &FSLevelsPlayed10Token},
        {"Level1Token", &Level1Token},                   {"Level2Token", &Level2Token},
        {"Level3Token", &Level3Token},                   {"UnlockCharacterToken", &UnlockCharacterToken},
        {"Levels10Token", &Levels10Token},               {"Levels50Token", &Levels50Token},
        {"Levels100Token", &Levels100Token},             {"Levels200Token", &Levels200Token},
        {"Levels300Token", &Levels300Token},             {"Levels400Token", &Levels400Token},
        {"Levels500Token", &Levels500Token},
    };
    bool complete = true;
    for (const auto& [key, target] : fields) {
        const auto it = document.find(key);
        const std::string value = it != document.end() && it->is_string() ? it->get<std::string>() : "";
        if (IsToken(value)) {
            *target = value;
            continue;
        }
        Engine::Log::Warning(std::string("AttributionMilestones - ") + key + " is not a six-character token; it is not sent");
        // Drops a token left by an earlier load, so a reload cannot keep sending it.
        target->clear();
        complete = false;
    }
    return complete;
}

} // namespace Zibbet
