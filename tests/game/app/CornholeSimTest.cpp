// The tuning tool: its machine-readable report and its command line.
#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/render/Bitmap.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

// The -1 stays in place when the tool cannot be started or does not exit normally, so such a run
// cannot pass for one that ended with 0 or 2.
struct SimRun {
    int exitCode = -1;
    std::string output;
};

// Returns the exit code and stdout. Stderr is dropped, so messages there cannot get mixed into the
// JSON that the tests parse.
SimRun RunSim(std::string arguments) {
    // Any --jobs in the arguments wins over the default, which the test that compares different
    // job counts depends on.
    if (arguments.find("--jobs") == std::string::npos)
        arguments += " --jobs 2"; // the test suite runs beside other work: leave the other cores be
    const std::string command = std::string(CORNHOLE_BINARY_DIR) + "/apps/cornhole-sim " + arguments + " 2>/dev/null";
    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> chunk;
    while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe))
        run.output.append(chunk.data(), read);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Throws for each quality on each board, and matches for each difficulty on each board. The checks
// below compare every tally with these numbers.
constexpr int THROWS = 6;
constexpr int MATCHES = 1;

TEST(CornholeSimTest, JsonReportCountsEveryThrowOfEveryQualityOnBothBoards) {
    const SimRun run = RunSim("--json --seed 3 --throws " + std::to_string(THROWS) + " --matches " + std::to_string(MATCHES));
    ASSERT_EQ(run.exitCode, 0);
    const auto report = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.output;
    for (const char* board : {"standard", "large"}) {
        ASSERT_TRUE(report["throws"].contains(board)) << board;
        for (const char* quality : {"Bad", "Good", "VeryGood", "Perfect"}) {
            SCOPED_TRACE(std::string(board) + " " + quality);
            const auto& tally = report["throws"][board][quality];
            ASSERT_TRUE(tally.is_object());
            EXPECT_EQ(tally["throws"], THROWS);
            // Every throw belongs in exactly one bucket: not rested, or rested with 0 to 3 points.
            // With six throws, 1 not rested and 0, 1, 1 and 3 rested add up to 6.
            int counted = tally["notRested"].get<int>();
            for (const char* points : {"0", "1", "2", "3"}) {
                const int count = tally["rested"][points].get<int>();
                EXPECT_GE(count, 0);
                counted += count;
            }
            EXPECT_EQ(counted, THROWS);
        }
        const auto& difficulties = report["matches"][board];
        ASSERT_EQ(difficulties.size(), 8u) << board;
        for (const auto& [name, tally] : difficulties.items()) {
            SCOPED_TRACE(std::string(board) + " " + name);
            EXPECT_EQ(tally["matches"], MATCHES);
            EXPECT_EQ(tally["timedOut"], 0);
            // Eight bags at most three points each, and a tie goes to the player.
            EXPECT_GE(tally["meanPlayer"].get<double>(), 0.0);
            // The eight bags are shared by two sides, so one side has four and can reach 4 x 3 =
            // 12 points.
            EXPECT_LE(tally["meanPlayer"].get<double>(), 12.0);
            EXPECT_LE(tally["meanOpponent"].get<double>(), 12.0);
            // This works because MATCHES is 1: the mean is then the score of the single match, and
            // playerWins is 0 or 1. With more matches the means would no longer tell who won each
            // one.
            EXPECT_EQ(tally["playerWins"].get<int>() == 1,
                      tally["meanPlayer"].get<double>() >= tally["meanOpponent"].get<double>());
        }
    }
    // Perfect throws end in the hole on both boards: the tool measures the real tuning.
    EXPECT_EQ(report["throws"]["standard"]["Perfect"]["rested"]["3"], THROWS);
    EXPECT_EQ(report["throws"]["large"]["Perfect"]["rested"]["3"], THROWS);
}

TEST(CornholeSimTest, WritesOneHeatmapPerBoard) {
    const auto folder = Engine::DataFolder::Path();
    // The board's name goes in before the extension, so heat.png becomes heat-standard.png and
    // heat-large.png. The quotes keep a path with spaces in one piece.
    ASSERT_EQ(RunSim("--seed 5 --throws 4 --heatmap '" + (folder / "heat.png").string() + "'").exitCode, 0);
    const auto standard = Engine::Bitmap::LoadPng(folder / "heat-standard.png");
    const auto large = Engine::Bitmap::LoadPng(folder / "heat-large.png");
    ASSERT_TRUE(standard && large);
    EXPECT_GT(standard->width, standard->height); // four panels side by side
    EXPECT_EQ(standard->width, large->width);
    EXPECT_NE(standard->rgba, large->rgba); // the boards differ in size and in where bags rest
}

TEST(CornholeSimTest, AHeatmapThatCannotBeWrittenIsRefusedBeforeTheRun) {
    // Its folder would have to be a plain file.
    const auto file = Engine::DataFolder::Path() / "not-a-folder";
    // A plain file stands where the heatmap's folder should be, so the folder cannot be made.
    std::ofstream(file) << "x";
    const auto run = RunSim("--throws 1 --heatmap '" + (file / "heat.png").string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "") << "nothing was measured";
}

TEST(CornholeSimTest, SameSeedSameReportWhateverTheNumberOfJobs) {
    const std::string arguments = "--json --seed 11 --throws 30 --matches 2";
    // The outputs are compared as raw text, so even a changed order of entries would fail. The run
    // with seed 12 guards against a report that ignores its seed and would match for that reason
    // alone.
    const SimRun alone = RunSim(arguments + " --jobs 1");
    ASSERT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.output, RunSim(arguments + " --jobs 3").output);
    EXPECT_NE(alone.output, RunSim("--json --seed 12 --throws 30 --matches 2 --jobs 3").output);
}

TEST(CornholeSimTest, TheScreenControlSchemeThrowsTheReferenceSwipesLikeThePixelOne) {
    // The exit code is not looked at here: a failed run leaves output that does not parse, and the
    // is_object check below catches it.
    const auto pixel = nlohmann::json::parse(RunSim("--json --seed 4 --throws 8 --control 0").output, nullptr, false);
    const auto screen = nlohmann::json::parse(RunSim("--json --seed 4 --throws 8 --control 1").output, nullptr, false);
    ASSERT_TRUE(pixel.is_object() && screen.is_object());
    EXPECT_EQ(pixel["controlType"], 0);
    EXPECT_EQ(screen["controlType"], 1);
    for (const char* board : {"standard", "large"}) {
        EXPECT_EQ(screen["throws"][board]["Perfect"]["rested"]["3"], 8) << board;
        EXPECT_EQ(screen["throws"][board]["Bad"]["notRested"], 0) << board;
        // The two schemes need not throw identically, so the means may differ by up to half a
        // point on the scale of 0 to 3.
        EXPECT_NEAR(screen["throws"][board]["Good"]["mean"].get<double>(),
                    pixel["throws"][board]["Good"]["mean"].get<double>(), 0.5) << board;
    }
}

// The bonus survey plays every bonus stage of the campaign at each bot skill; the steadier hand
// earns more, and a repeated seed repeats the figures.
TEST(CornholeSimTest, TheBonusSurveyPlaysEveryCampaignStageAtEachSkill) {
    const SimRun run = RunSim("--json --seed 3 --bonus 6");
    ASSERT_EQ(run.exitCode, 0);
    const auto report = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["classicWinCoins"], 150);
    ASSERT_EQ(report["stages"].size(), 6u) << "three stages, two skills";
    // Rows with a skill above 0.8 add to steady, the others to shaky. Sums over all stages are
    // compared, so the steadier hand may still earn less on a single stage.
    double steady = 0.0, shaky = 0.0;
    for (const auto& row : report["stages"]) {
        ASSERT_EQ(row["sums"].size(), 6u);
        EXPECT_GE(row["p75Sum"].get<double>(), row["medianSum"].get<double>());
        (row["skill"].get<double>() > 0.8 ? steady : shaky) += row["meanSum"].get<double>();
    }
    EXPECT_GT(steady, shaky);
    EXPECT_EQ(RunSim("--json --seed 3 --bonus 6").output, run.output);
}

TEST(CornholeSimTest, BadOptionsAndValuesExitWithTwo) {
    // RunSim appends --jobs 2, so a bare --seed or --heatmap is followed by another option and
    // must still be refused for its missing value.
    for (const char* arguments : {"--bogus", "--throws 0", "--throws many", "--matches -1", "--seed", "--heatmap", "--jobs 0",
                                  "--control 2", "--bonus -1"})
        EXPECT_EQ(RunSim(arguments).exitCode, 2) << arguments;
    EXPECT_EQ(RunSim("--help").exitCode, 0);
}

} // namespace
