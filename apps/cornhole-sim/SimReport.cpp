/*
 * Renders finished surveys in two forms: aligned text tables written to a stream, and one ordered
 * JSON object returned to the caller. Both walk the boards and then the AI matches, pairing each
 * tally with its name by position, so the name arrays must keep the order of the tallies. The
 * tables show shares in percent, whereas the JSON carries raw counts beside the means.
 */
#include "SimReport.h"

#include <cstdio>
#include <string>

namespace {

// The values go through C varargs, so strings must be passed as c_str() and each type must fit its
// place in the pattern. snprintf cuts a line longer than 159 characters, which would also lose its
// line break.
std::string Format(const char* pattern, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

// An empty tally yields 0 instead of a division by zero. The 100.0 comes first to make the
// division a floating one: 50 of 200 gives 25.0.
double Percent(int count, int total) { return total ? 100.0 * count / total : 0.0; }

} // namespace

void SimReport::PrintTables(std::ostream& out, const std::vector<BoardSurvey>& boards,
                            const std::vector<AiMatches>& matches, int controlType) {
    for (const BoardSurvey& board : boards) {
        out << Format("Board %s, control scheme %d: where the reference throws, swiped by hand, came to rest "
                      "(share of throws, mean of rested bags)\n",
                      board.boardName.c_str(), controlType);
        out << "  quality   throws    0 pt    1 pt    2 pt    3 pt   mean  not rested\n";
        for (std::size_t q = 0; q < board.tallies.size(); ++q) {
            const auto& t = board.tallies[q];
            // The four shares divide by all throws, not just by the bags that rested. The column
            // widths here have to stay in step with the heading above.
            out << Format("  %-9s %6d  %5.1f%%  %5.1f%%  %5.1f%%  %5.1f%%  %5.2f  %d\n", BoardSurvey::QUALITY_NAMES[q],
                          t.throws, Percent(t.counts[0], t.throws), Percent(t.counts[1], t.throws),
                          Percent(t.counts[2], t.throws), Percent(t.counts[3], t.throws), t.Mean(), t.unfinished);
        }
        out << "\n";
    }
    for (const AiMatches& survey : matches) {
        out << Format("Board %s, control scheme %d: AI against AI, both sides at the difficulty (mean points per match)\n",
                      survey.boardName.c_str(), controlType);
        out << "  difficulty  matches  player  opponent  player wins  timed out\n";
        for (std::size_t d = 0; d < survey.tallies.size(); ++d) {
            const auto& t = survey.tallies[d];
            // Wins are a share of Finished(), not of the matches column, and the timed out matches
            // are listed as a count of their own.
            out << Format("  %-10s  %7d  %6.2f  %8.2f  %10.1f%%  %9d\n", AiMatches::DIFFICULTY_NAMES[d], t.matches,
                          t.MeanPlayer(), t.MeanOpponent(), Percent(t.playerWins, t.Finished()), t.unfinished);
        }
        out << "\n";
    }
}

nlohmann::ordered_json SimReport::ToJson(const std::vector<BoardSurvey>& boards, const std::vector<AiMatches>& matches,
                                         std::uint64_t seed, int controlType) {
    nlohmann::ordered_json root;
    root["seed"] = seed;
    root["controlType"] = controlType;
    // With no boards the "throws" key is never created, and the same holds for "matches" below.
    for (const BoardSurvey& board : boards) {
        // ordered_json stores members in a vector, so adding a sibling can invalidate a reference
        // into it. This one is fetched anew for each board and used only while its own object
        // grows.
        auto& qualities = root["throws"][board.boardName];
        for (std::size_t q = 0; q < board.tallies.size(); ++q) {
            const auto& t = board.tallies[q];
            qualities[BoardSurvey::QUALITY_NAMES[q]] = {
                {"throws", t.throws},
                {"rested", {{"0", t.counts[0]}, {"1", t.counts[1]}, {"2", t.counts[2]}, {"3", t.counts[3]}}},
                {"notRested", t.unfinished},
                {"mean", t.Mean()}};
        }
    }
    for (const AiMatches& survey : matches) {
        auto& difficulties = root["matches"][survey.boardName];
        for (std::size_t d = 0; d < survey.tallies.size(); ++d) {
            const auto& t = survey.tallies[d];
            difficulties[AiMatches::DIFFICULTY_NAMES[d]] = {{"matches", t.matches},
                                                            {"timedOut", t.unfinished},
                                                            {"meanPlayer", t.MeanPlayer()},
                                                            {"meanOpponent", t.MeanOpponent()},
                                                            {"playerWins", t.playerWins}};
        }
    }
    return root;
}
