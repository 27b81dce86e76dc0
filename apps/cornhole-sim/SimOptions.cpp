/*
 * Binds each command-line option directly to a field of the caller's SimOptions with CLI11, then
 * parses argv once. The field initialisers therefore serve as the defaults, and the range checks
 * refuse a bad value during the parse, before the caller starts any work.
 */
#include "SimOptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& options) {
    CLI::App app{"cornhole-sim: measures the opponent's throws and AI matches headless, for tuning."};
    // Has to come before the add_option calls, because CLI11 hands these defaults to an option at
    // the moment it is added.
    app.option_defaults()->always_capture_default(); // --help shows every default
    app.add_option("--seed", options.seed, "Seed of the random source (same seed, same figures)");
    app.add_option("--throws", options.throws, "Bags thrown per throw quality and board")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--matches", options.matches, "AI-against-AI matches per difficulty and board")
        ->check(CLI::Range(0, 100000));
    app.add_option("--bonus", options.bonusStages,
                   "Play this many of each campaign bonus stage per bot skill and report their payouts instead of the throws")
        ->check(CLI::Range(0, 100000));
    app.add_option("--control", options.controlType, "Control scheme of the player's swipes (0: pixels, 1: screen)")
        ->check(CLI::Range(0, 1));
    // The default of 0 lies outside this range on purpose of the check: only values given on the
    // command line are tested, so 0 means "not given" and cannot be asked for.
    app.add_option("--jobs", options.jobs, "Parts run at once (default: every core); same figures whatever the number")
        ->check(CLI::Range(1, 4096));
    app.add_flag("--json", options.json, "Print one JSON object instead of tables");
    app.add_option("--heatmap", options.heatmapPath,
                   "Write resting-position heatmaps as PNG, one per board (PATH with the board's name added)");
    // CallForHelp derives from ParseError, so its handler stands first; the other way round --help
    // would end as an error with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "cornhole-sim: " << error.what() << "\nRun with --help to see the options.\n";
        return 2;
    }
    return std::nullopt;
}
