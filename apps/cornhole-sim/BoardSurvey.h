#pragma once

#include "devkit/ThrowLab.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Single throws of every quality on one board size, each on the empty board, and where they came to
// rest: the opponent's reference swipes made by the player's hand under one control scheme.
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
    glm::vec2 hole{0.0f};   // the hole's centre, spawn-point coordinates
    float boardScale = 1.0f; // the board's size against the standard one

    // One part of a survey, as JSON: `throws` bags of one quality on a fresh stage.
    static nlohmann::json RunPart(const std::filesystem::path& assetsFolder, int boardSize, int controlType,
                                  int quality, int throws, std::uint64_t seed);
    // Adds a part's figures (and the board's shape, the same in every part).
    void Add(int quality, const nlohmann::json& part);

    static BoardSurvey Empty(int boardSize);
    static const char* BoardName(int boardSize) { return boardSize ? "large" : "standard"; }
};
