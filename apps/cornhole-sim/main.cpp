// The tuning tool: how the reference throws and AI matches come out on both boards, headless.
#include "AiMatches.h"
#include "BonusStages.h"
#include "BoardSurvey.h"
#include "LandingHeatmap.h"
#include "ParallelUnits.h"
#include "SimOptions.h"
#include "SimReport.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/OptionRules.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// Throws and matches per part: small enough to spread over many cores, large enough that setting up
// a stage stays a small share of the work.
constexpr int THROWS_PER_PART = 25;
constexpr int MATCHES_PER_PART = 2;

// The rigs save a player's data: keep it in a folder of this run's own, never a real player's.
// The folder is made new (never one that was there), so removing it at the end removes only ours.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cornhole-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        else
            std::fprintf(stderr, "cornhole-sim: cannot make a scratch folder in %s: %s\n",
                         std::filesystem::temp_directory_path().c_str(), std::strerror(errno));
        if (!m_path.empty())
            Engine::DataFolder::SetPath(m_path);
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }
    bool ok() const { return !m_path.empty(); }

private:
    std::filesystem::path m_path;
};

// A part of the run: what it measures and the seed it measures with (from the run's seed and the
// part's place alone, so the figures do not depend on how the parts are spread).
struct Part {
    bool match = false;
    int boardSize = 0;
    int category = 0; // throw quality or difficulty
    int count = 0;    // throws or matches
    std::uint64_t seed = 0;
};

std::uint64_t PartSeed(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (index + 1); // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<Part> PlanParts(const SimOptions& options) {
    std::vector<Part> parts;
    auto split = [&](bool match, int boardSize, int category, int total, int perPart) {
        for (int done = 0; done < total; done += perPart)
            parts.push_back({match, boardSize, category, std::min(perPart, total - done), 0});
    };
    for (int boardSize : {0, 1}) {
        for (int quality = 0; quality < static_cast<int>(BoardSurvey::QUALITY_NAMES.size()); ++quality)
            split(false, boardSize, quality, options.throws, THROWS_PER_PART);
        for (int difficulty = 0; difficulty < AiMatches::DIFFICULTIES; ++difficulty)
            split(true, boardSize, difficulty, options.matches, MATCHES_PER_PART);
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].seed = PartSeed(options.seed, i);
    return parts;
}

} // namespace

int main(int argc, char** argv) {
    SimOptions options;
    if (auto exitCode = ParseSimOptions(argc, argv, options))
        return *exitCode;
    // The heatmaps come last: find out now, not after the whole survey, that they cannot be written.
    for (int boardSize : {0, 1}) {
        if (options.heatmapPath.empty())
            break;
        const auto path = LandingHeatmap::PathFor(options.heatmapPath, BoardSurvey::BoardName(boardSize));
        if (const std::string problem = Engine::OptionRules::WritableFile("--heatmap", path); !problem.empty()) {
            std::cerr << "cornhole-sim: " << problem << "\n";
            return 2;
        }
    }
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    ScratchDataFolder scratch;
    if (!scratch.ok())
        return 1;
    if (options.bonusStages > 0) {
        const BonusStages bonus = BonusStages::Run(CORNHOLE_ASSETS_DIR, options.bonusStages, options.seed);
        if (options.json)
            std::cout << bonus.ToJson().dump(2) << "\n";
        else
            bonus.Print(std::cout);
        return 0;
    }

    const std::vector<Part> parts = PlanParts(options);
    const auto results = ParallelUnits::Run(
        static_cast<int>(parts.size()), options.jobs > 0 ? options.jobs : ParallelUnits::DefaultJobs(), scratch.path(),
        [&](int index, const std::filesystem::path& folder) {
            Engine::DataFolder::SetPath(folder);
            const Part& part = parts[static_cast<std::size_t>(index)];
            return part.match ? AiMatches::RunPart(CORNHOLE_ASSETS_DIR, part.boardSize, options.controlType,
                                                   part.category, part.count, part.seed)
                              : BoardSurvey::RunPart(CORNHOLE_ASSETS_DIR, part.boardSize, options.controlType,
                                                     part.category, part.count, part.seed);
        });
    if (!results)
        return 1;

    std::vector<BoardSurvey> boards{BoardSurvey::Empty(0), BoardSurvey::Empty(1)};
    std::vector<AiMatches> matches;
    if (options.matches > 0)
        matches = {AiMatches{BoardSurvey::BoardName(0), {}}, AiMatches{BoardSurvey::BoardName(1), {}}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        const auto board = static_cast<std::size_t>(part.boardSize);
        part.match ? matches[board].Add(part.category, (*results)[i]) : boards[board].Add(part.category, (*results)[i]);
    }

    int exitCode = 0;
    if (options.json)
        std::cout << SimReport::ToJson(boards, matches, options.seed, options.controlType).dump(2) << "\n";
    else
        SimReport::PrintTables(std::cout, boards, matches, options.controlType);
    for (const BoardSurvey& board : boards) {
        if (options.heatmapPath.empty())
            break;
        const auto path = LandingHeatmap::PathFor(options.heatmapPath, board.boardName);
        if (!LandingHeatmap::Write(board, path)) {
            std::cerr << "cornhole-sim: could not write the heatmap " << path.string() << "\n";
            exitCode = 1;
        } else if (!options.json) {
            std::cout << "Heatmap " << path.string() << " (panels left to right: Bad, Good, VeryGood, Perfect)\n";
        }
    }
    return exitCode;
}
