#pragma once

#include "devkit/ScreenBot.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything the command line can ask of the game.
struct GameOptions {
    static constexpr double LONGEST_RUN_SECONDS = 1'000'000.0; // about eleven and a half days
    static constexpr int MOST_MATCHES = 1'000'000;

    bool headless = false;
    std::string dataDir;
    std::string publisherUrl; // empty: offline
    std::string now;          // ISO 8601 instant the clocks start at
    std::optional<std::uint64_t> seed;
    std::string logLevel = "warning";
    std::optional<int> level; // developer entry: the next campaign level behind the menu
    bool autoplay = false;
    int matches = 1;
    Zibbet::ScreenBot::Policy autoplayPolicy = Zibbet::ScreenBot::DEFAULT_POLICY;
    double autoplayPatience = Zibbet::ScreenBot::PATIENCE_SECONDS;
    std::string autoplayShots; // folder for a picture of each screen the bot meets
    std::string reportPath;
    std::optional<double> exitAfter; // game seconds
    std::string screenshotPath;      // may hold {t}, replaced by the moment of each picture
    std::vector<double> screenshotAt = {2.0};
    bool uiGallery = false;
    bool cheats = false; // the developers' cheat menu over the main scene
    glm::ivec2 phone{1242, 2688};      // the phone screen the game sees, in its pixels
    std::optional<glm::ivec2> window;  // the window's size in window units; nothing: fit the display
    std::optional<float> renderScale;  // the 3D scene's share of the window's resolution; nothing: follows the frame time

    // The file of the picture taken at screenshotAt[index]: {t} becomes the moment; several
    // moments without {t} number the files (shot-1.png, shot-2.png, ...).
    std::string ScreenshotFile(std::size_t index) const;
};

// Parses argv. Returns the exit code to stop with (0 after --help, 2 after a bad option or value,
// with the message already printed), or nothing when the game should run.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options);
