#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

// Everything the command line can ask of the game.
struct GameOptions {
    bool headless = false;
    std::string dataDir;
    std::string publisherUrl; // empty: offline
    std::string now;          // ISO 8601 instant the clocks start at
    std::optional<std::uint64_t> seed;
    std::string logLevel = "info";
    std::optional<int> level; // developer entry: the next campaign level behind the menu
    bool autoplay = false;
    int matches = 1;
    std::string reportPath;
    std::optional<double> exitAfter;
    std::string screenshotPath;
    double screenshotAt = 2.0;
    bool uiGallery = false;
    glm::ivec2 phone{1242, 2688};      // the phone screen the game sees, in its pixels
    std::optional<glm::ivec2> window;  // the window's size in window units; nothing: fit the display
};

// Parses argv. Returns the exit code to stop with (0 after --help, 2 after a bad option or value,
// with the message already printed), or nothing when the game should run.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options);
