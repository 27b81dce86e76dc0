#pragma once

#include "match/LevelDifficulty.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// Whole classic matches with both sides thrown by the computer at the same difficulty: the player's
// bags take the throw qualities the opponent would draw, swiped on the screen. The player throws first and wins ties.
struct AiMatches {
    static constexpr int DIFFICULTIES = 8;
    static constexpr std::array<const char*, DIFFICULTIES> DIFFICULTY_NAMES{
        "VeryEasy", "Easy", "Normal", "Hard", "VeryHard", "Pro", "Champion", "God"};

    struct Tally {
        int matches = 0;
        int unfinished = 0; // timed out
        int playerWins = 0;
        long playerPoints = 0;
        long opponentPoints = 0;
        double MeanPlayer() const { return Finished() ? static_cast<double>(playerPoints) / Finished() : 0.0; }
        double MeanOpponent() const { return Finished() ? static_cast<double>(opponentPoints) / Finished() : 0.0; }
        int Finished() const { return matches - unfinished; }
    };

    std::string boardName;
    std::array<Tally, DIFFICULTIES> tallies;

    // One part, as JSON: `matches` matches at one difficulty on a fresh stage, the player's bags
    // thrown by hand (a swipe on the screen) under the control scheme.
    static nlohmann::json RunPart(const std::filesystem::path& assetsFolder, int boardSize, int controlType,
                                  int difficulty, int matches, std::uint64_t seed);
    void Add(int difficulty, const nlohmann::json& part);
};
