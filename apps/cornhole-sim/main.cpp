// The tuning tool: how the opponent's throws and AI matches come out on both boards, headless.
#include "AiMatches.h"
#include "BoardSurvey.h"
#include "LandingHeatmap.h"
#include "SimOptions.h"
#include "SimReport.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// The rigs save a player's data: keep it in a folder of this run's own, never a real player's.
class ScratchDataFolder {
public:
    ScratchDataFolder()
        : m_path(std::filesystem::temp_directory_path() / ("cornhole-sim-" + std::to_string(::getpid()))) {
        Engine::DataFolder::SetPath(m_path);
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
};

} // namespace

int main(int argc, char** argv) {
    SimOptions options;
    if (auto exitCode = ParseSimOptions(argc, argv, options))
        return *exitCode;
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    ScratchDataFolder scratch;

    std::vector<BoardSurvey> boards;
    std::vector<AiMatches> matches;
    int exitCode = 0;
    for (int boardSize : {0, 1}) {
        boards.push_back(BoardSurvey::Run(CORNHOLE_ASSETS_DIR, boardSize, options.throws, options.seed + boardSize));
        if (options.matches > 0)
            matches.push_back(AiMatches::Run(CORNHOLE_ASSETS_DIR, boardSize, options.matches, options.seed + boardSize));
    }
    if (options.json)
        std::cout << SimReport::ToJson(boards, matches, options.seed).dump(2) << "\n";
    else
        SimReport::PrintTables(std::cout, boards, matches);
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
