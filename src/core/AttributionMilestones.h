#pragma once

#include <filesystem>
#include <string>

namespace Zibbet {

// The attribution milestones the ledger and the content catalogue send. Thresholds are fixed;
// tokens are settings (six lower-case letters and digits each). Send hands a token to the
// publisher's attribution module; without one in the scene it is logged and dropped.
struct AttributionMilestones {
    static constexpr int FSLevelsPlayed5 = 5;
    static constexpr int FSLevelsPlayed10 = 10;
    static constexpr int Level1 = 7;
    static constexpr int Level2 = 12;
    static constexpr int Level3 = 22;

    static inline std::string FSLevelsPlayed5Token;
    static inline std::string FSLevelsPlayed10Token;
    static inline std::string Level1Token;
    static inline std::string Level2Token;
    static inline std::string Level3Token;
    static inline std::string UnlockCharacterToken;
    // Milestones of the level flow at 10, 50, 100, 200, 300, 400 and 500 counted wins.
    static inline std::string Levels10Token, Levels50Token, Levels100Token, Levels200Token, Levels300Token,
        Levels400Token, Levels500Token;

    // An empty token (one the settings lack) is never sent.
    static void Send(const std::string& token);
    // The token of a count milestone, or empty when the count is none of the seven.
    static const std::string& CountMilestoneToken(int count);

    // The attribution service's own settings: one table of tokens for the whole game.
    static constexpr const char* SETTINGS_FILE = "publisher/MXAdjustSettings.json";
    // Reads the tokens (the file's "tokens" object, or the file itself when it has none); a missing
    // or malformed token is logged and left empty (never sent).
    static bool LoadSettings(const std::filesystem::path& path);
};

} // namespace Zibbet
