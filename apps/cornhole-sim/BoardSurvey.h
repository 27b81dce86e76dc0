#pragma once

#include "devkit/ThrowLab.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Single opponent throws of every quality on one board size, each on the empty board, and where
// they came to rest.
struct BoardSurvey {
    static constexpr std::array<const char*, 4> QUALITY_NAMES{"Bad", "Good", "VeryGood", "Perfect"};

    // The board's deck seen from above, in spawn-point coordinates (x sideways, z forward).
    struct Outline {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    std::string boardName; // "standard" or "large"
    int boardSize = 0;     // the configuration's board size cohort
    std::array<Zibbet::ThrowLab::Tally, 4> tallies;
    std::array<std::vector<glm::vec2>, 4> restPositions; // (x, z) per quality, finished throws only
    Outline deck;

    static BoardSurvey Run(const std::filesystem::path& assetsFolder, int boardSize, int throwsPerQuality,
                           std::uint64_t seed);
    static const char* BoardName(int boardSize) { return boardSize ? "large" : "standard"; }
};
