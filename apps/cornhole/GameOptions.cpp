#include "GameOptions.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PhoneScreen.h"

#include <CLI/CLI.hpp>

#include <iostream>

std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options) {
    CLI::App app{"Cornhole: throw bags at the board against a computer opponent."};
    app.add_flag("--headless", options.headless, "Run without a window, GL or audio, on the virtual clock");
    app.add_option("--data-dir", options.dataDir, "Folder for the save file and preferences");
    app.add_option("--publisher-url", options.publisherUrl, "Publisher backend (empty: offline)");
    app.add_option("--now", options.now, "Start the clocks at this ISO 8601 instant, e.g. 2026-03-14T09:00:00Z");
    app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_option("--log-level", options.logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    app.add_option("--level", options.level, "Make campaign level N the next one behind the menu (developers)")->check(CLI::NonNegativeNumber);
    app.add_flag("--autoplay", options.autoplay, "A bot player plays matches through the game");
    app.add_option("--matches", options.matches, "Matches to autoplay before quitting")->check(CLI::PositiveNumber);
    app.add_option("--report", options.reportPath, "Write one JSON line per finished match to FILE");
    app.add_option("--exit-after", options.exitAfter, "Quit after SECONDS")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshotPath, "Save a PNG of the frame to PATH");
    app.add_option("--screenshot-at", options.screenshotAt, "When to take the screenshot (seconds)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--ui-gallery", options.uiGallery, "Show the UI building blocks (developers)");
    std::string phone, window;
    app.add_option("--phone", phone, "The phone screen to stand for, WxH in its pixels (default 1242x2688)");
    app.add_option("--window", window, "The window's size, WxH (default: fits the display)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "cornhole: " << error.what() << "\nRun with --help to see the options.\n";
        return 2;
    }
    if (!options.now.empty() && !Engine::ParseIso8601(options.now)) {
        std::cerr << "cornhole: --now: '" << options.now
                  << "' is not an ISO 8601 instant (like 2026-03-14T09:00:00Z)\n";
        return 2;
    }
    const auto size = [](const std::string& option, const std::string& text, auto& into) {
        if (text.empty())
            return true;
        if (const auto parsed = Engine::PhoneScreen::ParseSize(text)) {
            into = *parsed;
            return true;
        }
        std::cerr << "cornhole: " << option << ": '" << text << "' is not a size WxH like 1080x2340 (each side 1 to "
                  << Engine::PhoneScreen::MAX_SIDE << ")\n";
        return false;
    };
    if (!size("--phone", phone, options.phone) || !size("--window", window, options.window))
        return 2;
    if (!options.reportPath.empty() && !options.autoplay) {
        std::cerr << "cornhole: --report needs --autoplay\n";
        return 2;
    }
    return std::nullopt;
}
