// The report line of a finished match, as the autoplay report and the tools print it.
#include "match/MatchScoreboard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A level without an opponent (a bonus stage, or none at all) has no difficulty: the line says null.
TEST(MatchScoreboardTest, ALineWithoutAnOpponentsDifficultySaysNull) {
    Zibbet::MatchOutcome outcome;
    outcome.levelIndex = 7;
    outcome.won = true;
    const auto line = nlohmann::json::parse(Zibbet::MatchScoreboard::ReportLine(nullptr, outcome));
    EXPECT_EQ(line["level"], 7);
    EXPECT_TRUE(line["difficulty"].is_null());
    EXPECT_EQ(line["result"], "won");
    EXPECT_TRUE(line["playerBags"].empty());
}

} // namespace
