#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a tuning run measures and where it writes.
struct SimOptions {
    std::uint64_t seed = 1;
    int throws = 200;        // per throw quality and board
    int matches = 0;         // AI-against-AI matches per difficulty and board (0: none)
    int bonusStages = 0;     // bonus stages per stage and bot skill; measured instead of the throws
    int controlType = 0;     // the control scheme the player's swipes are read with
    int jobs = 0;            // parts run at once (0: every core); the figures do not depend on it
    bool json = false;       // one JSON object on stdout instead of tables
    std::string heatmapPath; // empty: no heatmap; the board's name goes before the extension
};

// Parses argv. Returns the exit code to stop with (0 after --help, 2 after a bad option or value,
// with the message already printed), or nothing when the run should go ahead.
std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& options);
