#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The campaign's bonus stages played by the bot player at a few skills: what the targets pay in a
// stage, and that payout (three times the sum) counted in classic wins, whose coins the
// configuration sets. Shows whether a good stage pays the two to four wins it is tuned for.
struct BonusStages {
    static constexpr float SKILLS[] = {0.75f, 0.9f};

    struct Row {
        std::string stage;
        float skill = 0.0f;
        std::vector<float> sums; // one per stage played, ascending
        double Mean() const;
        float Quantile(double q) const;
    };

    int classicWinCoins = 0;
    std::vector<Row> rows;

    static BonusStages Run(const std::filesystem::path& assetsFolder, int stagesPerRow, std::uint64_t seed);
    void Print(std::ostream& out) const;
    nlohmann::ordered_json ToJson() const;
};
