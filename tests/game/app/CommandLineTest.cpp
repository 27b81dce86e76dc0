// The game program itself: how it answers its command line.
#include "core/MsNrbfString.h"

#include "engine/platform/DataFolder.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

int RunGame(const std::string& arguments) {
    std::string command = CORNHOLE_BINARY_DIR;
    command.append("/apps/cornhole ").append(arguments).append(" >/dev/null 2>&1");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineTest, BadOptionsAndValuesExitWithTwo) {
    const char* bad[] = {"--bogus", "--level", "--level -3", "--matches 0", "--now yesterday",
                         "--log-level loud", "--exit-after abc", "--report r.jsonl", "--phone 1080",
                         "--phone 0x2340", "--phone 1080x2340x3", "--window big", "--window -400x900",
                         "--window 400x"};
    for (const char* arguments : bad)
        EXPECT_EQ(RunGame(arguments), 2) << arguments;
    EXPECT_EQ(RunGame("--help"), 0);
}

// Quitting in the middle of a match tears down a live level, its bags and the routines waiting on it.
TEST(CommandLineTest, QuittingDuringAMatchEndsCleanly) {
    const auto folder = Engine::DataFolder::Path() / "mid-match";
    EXPECT_EQ(RunGame("--headless --level 3 --exit-after 1.5 --data-dir " + folder.string()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "product.sav")) << "quitting saves";
}

} // namespace

namespace {

std::vector<nlohmann::json> ReadReport(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

// Autoplay runs whole matches through the game with the bot player and reports each one.
TEST(CommandLineTest, AutoplayReportsEveryMatchAndASeedRepeatsIt) {
    const auto folder = Engine::DataFolder::Path();
    auto run = [&](const std::string& name) {
        const auto report = folder / (name + ".jsonl");
        const std::string arguments = "--headless --autoplay --matches 3 --seed 11 --now 2026-03-14T09:00:00Z --data-dir " +
                                      (folder / name).string() + " --report " + report.string();
        EXPECT_EQ(RunGame(arguments), 0);
        return report;
    };
    const auto first = ReadReport(run("first"));
    ASSERT_EQ(first.size(), 3u);
    for (const auto& match : first) {
        ASSERT_TRUE(match.is_object()) << match;
        EXPECT_EQ(match["levelType"], "ClassicLevel");
        EXPECT_TRUE(match["difficulty"].is_string());
        int player = 0, opponent = 0;
        for (int points : match["playerBags"]) {
            EXPECT_GE(points, 0);
            EXPECT_LE(points, 3);
            player += points;
        }
        for (int points : match["opponentBags"])
            opponent += points;
        EXPECT_EQ(match["playerBags"].size(), match["opponentBags"].size()) << "both sides throw all their bags";
        EXPECT_EQ(match["playerTotal"], player);
        EXPECT_EQ(match["opponentTotal"], opponent);
        EXPECT_EQ(match["result"], player >= opponent ? "won" : "lost");
    }
    EXPECT_EQ(first[0]["level"], 0);
    EXPECT_EQ(first[1]["level"], 1) << "the campaign moves on after each match";
    EXPECT_EQ(ReadReport(run("second")), first) << "the same seed plays the same matches";
}

// The match HUD decides each match once: the save counts every match as won or lost, and adds
// the player's points, exactly as the report of the same run tells them.
TEST(CommandLineTest, EveryMatchOfARunIsCountedOnceInTheSave) {
    const auto folder = Engine::DataFolder::Path() / "counted";
    const auto report = Engine::DataFolder::Path() / "counted.jsonl";
    EXPECT_EQ(RunGame("--headless --autoplay --matches 3 --seed 5 --now 2026-03-14T09:00:00Z --data-dir " + folder.string() +
                      " --report " + report.string()),
              0);
    const auto matches = ReadReport(report);
    ASSERT_EQ(matches.size(), 3u);
    int won = 0, points = 0;
    for (const auto& match : matches) {
        won += match["result"] == "won" ? 1 : 0;
        points += match["playerTotal"].get<int>();
    }
    std::ifstream file(folder / "product.sav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto text = Zibbet::MsNrbfString::Unwrap(bytes);
    ASSERT_TRUE(text.has_value()) << "the save is written";
    const auto save = nlohmann::json::parse(*text);
    EXPECT_EQ(save["gameWonCount"], won);
    EXPECT_EQ(save["gameLostCount"], 3 - won);
    EXPECT_EQ(save["totalScore"], points);
    EXPECT_EQ(save["tournamentDoneCount"], 0);
    EXPECT_EQ(save["totalLevelDoneCount"], won) << "each win moves the campaign on once";
    EXPECT_EQ(save["haveCompleteTutorial"], true) << "the opponent has played";
}

// Through the loading screen into the gallery, drawn offscreen: its white card fills the middle.
TEST(CommandLineTest, TheUiGalleryOpensInPlaceOfTheMainScene) {
    const std::string folder = ::testing::TempDir() + "cornhole-ui-gallery";
    const std::string shot = folder + "/gallery.png";
    EXPECT_EQ(RunGame("--ui-gallery --headless --screenshot " + shot + " --screenshot-at 3 --data-dir " + folder), 0);
    const auto image = Engine::Image::LoadPng(shot);
    ASSERT_TRUE(image.has_value());
    const glm::u8vec4 middle = image->Pixel(image->width / 2, image->height * 3 / 4);
    EXPECT_GT(middle.r, 230);
    EXPECT_GT(middle.g, 230);
}

} // namespace
