#pragma once

#include "BoardSurvey.h"

#include <filesystem>

// Where the bags of one board came to rest, seen from above with the far end at the top: one named panel
// per throw quality (Bad, Good, VeryGood, Perfect from left to right), each over the ground, the deck
// and its scoring zones (board, band around the hole, hole), densities from cool to hot.
class LandingHeatmap {
public:
    static bool Write(const BoardSurvey& survey, const std::filesystem::path& path);
    // PATH with the board's name before the extension: heat.png -> heat-standard.png.
    static std::filesystem::path PathFor(const std::filesystem::path& path, const std::string& boardName);
};
