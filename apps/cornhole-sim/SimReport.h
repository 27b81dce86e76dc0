#pragma once

#include "AiMatches.h"
#include "BoardSurvey.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

// The figures of a tuning run, as tables for people or as one JSON object for tools.
class SimReport {
public:
    static void PrintTables(std::ostream& out, const std::vector<BoardSurvey>& boards,
                            const std::vector<AiMatches>& matches, int controlType);
    static nlohmann::ordered_json ToJson(const std::vector<BoardSurvey>& boards, const std::vector<AiMatches>& matches,
                                         std::uint64_t seed, int controlType);
};
