/*
 * Turns the command line into a filled GameOptions, or into an exit code when the run should not
 * start. CLI11 does the raw parsing; the values are then checked one after another, mostly by
 * OptionRules, and the first one that fails prints its message and stops. Many values are first
 * read as text, so an empty value can be told from an absent option. The screenshot moments must
 * be sorted before files are named from them, because ScreenshotFile numbers files by position in
 * that list, and the final output check relies on those names.
 */
#include "GameOptions.h"

#include "content/GameAssetsLoader.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/OptionRules.h"
#include "engine/platform/PhoneScreen.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>

using Engine::OptionRules;

namespace {

// The last campaign index that every gameplay cohort has.
int LastCampaignIndex() {
    // Reads the game's assets to count the levels, so call it only when the bound is really
    // needed.
    const auto assets = Zibbet::GameAssetsLoader::LoadFromFolder(Engine::AssetsFolder::Path());
    std::size_t levels = assets.classicLevels.size();
    // An empty alternative list sets no limit. With 120 classic and 100 alternative levels the
    // result is 99; with 120 and none it is 119.
    if (!assets.alternativeLevels.empty())
        levels = std::min(levels, assets.alternativeLevels.size());
    return static_cast<int>(levels) - 1;
}

// The save keeps times as unsigned 32-bit seconds since 1970: 1970-01-01 … 2106-02-07.
std::string CheckNow(const std::string& text) {
    // Returns the message to print, or an empty string when the instant is usable, the same
    // convention as the OptionRules checks whose result lands in `error`.
    const auto instant = Engine::ParseIso8601(text);
    if (!instant)
        return "--now: '" + text +
               "' is not an ISO 8601 instant (like 2026-03-14T09:00:00Z, offsets up to +14:00 and -14:00)";
    // Compared as a wide signed count, before any narrowing to 32 bits: an instant before 1970
    // shows as negative instead of wrapping round to a late date.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(instant->time_since_epoch()).count();
    if (seconds < 0 || seconds > std::numeric_limits<std::uint32_t>::max())
        return "--now must be between 1970-01-01T00:00:00Z and 2106-02-07T06:28:15Z";
    return {};
}

} // namespace

// Names the file for one moment; index must be below screenshotAt.size(). The same index gives the
// same name as long as the path and the list stay unchanged.
std::string GameOptions::ScreenshotFile(std::size_t index) const {
    std::string file = screenshotPath;
    const std::string moment = OptionRules::Format(screenshotAt[index]);
    // Only the first {t} is replaced, and it takes precedence over numbering, even when there is a
    // single moment.
    if (const auto marker = file.find("{t}"); marker != std::string::npos)
        return file.replace(marker, 3, moment);
    if (screenshotAt.size() == 1)
        return file;
    // A dot counts as the start of an extension only after the last slash. For the second moment,
    // shot.png becomes shot-2.png, while shots.d/frame becomes shots.d/frame-2 and the folder's
    // name stays whole.
    const auto dot = file.rfind('.');
    const auto slash = file.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? file.insert(dot, "-" + std::to_string(index + 1)) : file + "-" + std::to_string(index + 1);
}

// Gives 0 after the help, 2 after a refused value, and nothing when the run may go ahead. The
// options are filled in as the checks proceed, so after a refusal they may be only partly set.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options) {
    CLI::App app{"Cornhole: throw bags at the board against a computer opponent.\n"
                 "Times are game seconds: headless runs on a virtual clock as fast as it can, so\n"
                 "--exit-after 2 ends a headless run in a few milliseconds."};
    // These two start with their default as text, so the defaults pass through the same parsing as
    // typed values; the empty ones mean "not given".
    std::string seed, level, matches = std::to_string(options.matches), exitAfter, screenshotAt = "2";
    std::string dataDir;
    // Shared by the help texts, so the limit they state is the constant the checks below use.
    const std::string longest = OptionRules::Format(GameOptions::LONGEST_RUN_SECONDS);

    app.add_flag("--headless", options.headless, "Run without a window, GL or audio, on the virtual clock");
    app.add_option("--data-dir", dataDir, "Folder for the save file and preferences (default: " +
                                              Engine::DataFolder::DefaultPath().string() + ")")
        ->type_name("DIR");
    app.add_option("--publisher-url", options.publisherUrl, "Publisher backend (default: empty, offline)")->type_name("URL");
    app.add_option("--now", options.now,
                   "Start the clocks at this ISO 8601 instant, e.g. 2026-03-14T09:00:00Z (default: the system clock)")
        ->type_name("INSTANT");
    app.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615 (default: random)")->type_name("N");
    app.add_option("--log-level", options.logLevel,
                   "info, warning, error or off (default: warning); info also turns on the publisher modules' log")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}))
        ->type_name("LEVEL");
    app.add_option("--level", level, "Make campaign level N the next one behind the menu (developers), 0 to the campaign's last index")
        ->type_name("N");
    app.add_flag("--autoplay", options.autoplay,
                 "A bot player plays the game through its screens, by touches on their buttons");
    // Starts from the policy already in the options, which keeps the default shown in the help and
    // the one applied the same.
    std::string policy = Zibbet::ScreenBot::PolicyName(options.autoplayPolicy);
    app.add_option("--autoplay-policy", policy,
                   "What the bot plays: campaign (classic matches and what comes on the way) or everything "
                   "(also the shop, tournaments, missions, gifts, settings and statistics) (default: " +
                       policy + ")")
        ->check(CLI::IsMember({"campaign", "everything"}))
        ->type_name("POLICY");
    std::string patience;
    app.add_option("--autoplay-patience", patience,
                   "Game seconds the bot waits for something to happen before it gives up and the run fails, "
                   "more than 0 and at most " + longest + " (default: " +
                       OptionRules::Format(Zibbet::ScreenBot::PATIENCE_SECONDS) + ")")
        ->type_name("SECONDS");
    app.add_option("--autoplay-shots", options.autoplayShots,
                   "With --autoplay: a PNG in DIR of each screen the bot meets, the first time (headless runs draw "
                   "them offscreen)")
        ->type_name("DIR");
    app.add_option("--matches", matches,
                   "Matches to autoplay before quitting, every kind counted (classic, tournament, bonus), 1 to " +
                       std::to_string(GameOptions::MOST_MATCHES) +
                       " (default: 1)")
        ->type_name("N");
    app.add_option("--report", options.reportPath, "With --autoplay: write one JSON line per finished match to FILE")->type_name("FILE");
    app.add_option("--exit-after", exitAfter,
                   "Quit after SECONDS of game time, more than 0 and at most " + longest + " (default: never)")
        ->type_name("SECONDS");
    app.add_option("--screenshot", options.screenshotPath,
                   "Save PNGs of the frame to PATH; {t} in PATH becomes the moment, several moments without {t} "
                   "number the files")
        ->type_name("PATH");
    app.add_option("--screenshot-at", screenshotAt,
                   "Moments of the screenshots in game seconds, like 1,3,6, each 0 to " + longest + " (default: 2)")
        ->type_name("SECONDS,...");
    app.add_flag("--ui-gallery", options.uiGallery, "Show the UI building blocks (developers)");
    app.add_flag("--cheats", options.cheats, "Put the cheat menu over the main scene, behind its DEV button (developers)");
    app.footer("Signals: SIGTERM, SIGINT and SIGHUP quit after saving (a second one quits at once); a closed\n"
               "output is a failed write: the run quits after saving, with exit code 1. SIGQUIT and SIGUSR1 keep\n"
               "their defaults and end the program at once, without saving.");
    std::string phone, window;
    app.add_option("--phone", phone, "The phone screen to stand for, WxH in its pixels (default 1242x2688)");
    app.add_option("--window", window, "The window's size, WxH (default: fits the display)");
    std::string renderScale;
    app.add_option("--render-scale", renderScale,
                   "In a window: the 3D scene's share of the window's resolution, 0.25 to 1, or auto to follow the "
                   "frame time (default: auto; the UI always draws at the window's resolution)")
        ->type_name("SCALE|auto");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so it has to be caught first; otherwise
        // --help would end as an error with code 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "cornhole: " << error.what() << "\nRun with --help to see the options.\n";
        return 2;
    }

    std::string error;
    // Holds `error` by reference and prints what it contains at the moment of the call, so each
    // check must set the message before calling this.
    auto refuse = [&error]() -> std::optional<int> {
        std::cerr << "cornhole: " << error << "\n";
        return 2;
    };
    // A value given empty is a mistake (an unset shell variable), not a request for the default;
    // only an empty --publisher-url has a meaning: offline.
    for (const CLI::Option* option : app.get_options()) {
        // Flags expect no value and options that were not typed have nothing to look at, so both
        // are passed over.
        if (option->get_expected_min() == 0 || option->count() == 0 || option->get_name() == "--publisher-url")
            continue;
        for (const std::string& value : option->results())
            if (!(error = OptionRules::NonEmpty(option->get_name(), value)).empty())
                return refuse();
    }
    // Copied only when typed, so leaving the option out keeps whatever options.dataDir held
    // before.
    if (app.count("--data-dir") > 0)
        options.dataDir = dataDir;
    if (!(error = OptionRules::HttpUrl("--publisher-url", options.publisherUrl)).empty())
        return refuse();
    if (!seed.empty() && !(options.seed = OptionRules::Unsigned64("--seed", seed, error)))
        return refuse();
    if (const auto count = OptionRules::Integer("--matches", matches, 1, GameOptions::MOST_MATCHES, error))
        options.matches = static_cast<int>(*count);
    else
        return refuse();
    if (!exitAfter.empty()) {
        if (!(options.exitAfter = OptionRules::Duration("--exit-after", exitAfter, GameOptions::LONGEST_RUN_SECONDS, error)))
            return refuse();
    }
    if (auto moments = OptionRules::NumberList("--screenshot-at", screenshotAt, 0.0, GameOptions::LONGEST_RUN_SECONDS, error)) {
        // Sorting comes first because unique drops only neighbouring repeats. 3,1,3 becomes 1,3,
        // so numbered files follow game time, not the order typed, and no moment is taken twice.
        std::sort(moments->begin(), moments->end());
        moments->erase(std::unique(moments->begin(), moments->end()), moments->end());
        options.screenshotAt = std::move(*moments);
    } else {
        return refuse();
    }
    if (!options.now.empty() && !(error = CheckNow(options.now)).empty())
        return refuse();
    if (!level.empty()) {
        // The campaign is loaded for its upper bound here, so runs without --level skip that cost.
        if (const auto index = OptionRules::Integer("--level", level, 0, LastCampaignIndex(), error))
            options.level = static_cast<int>(*index);
        else
            return refuse();
    }
    // Absent text leaves the target untouched and counts as success. Unlike the other checks this
    // one prints its own message, so its caller returns 2 directly instead of going through
    // refuse.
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
    // Both "auto" and no option at all leave options.renderScale as it was; only a number sets it.
    if (!renderScale.empty() && renderScale != "auto") {
        if (const auto scale = OptionRules::Number("--render-scale", renderScale, 0.25, 1.0, error))
            options.renderScale = static_cast<float>(*scale);
        else
            return refuse();
    }
    // Dereferenced without a test because the IsMember list already limited the text during
    // parsing. A name added to that list must also be one ParsePolicy knows.
    options.autoplayPolicy = *Zibbet::ScreenBot::ParsePolicy(policy);
    // Asks whether the option was typed, not what it holds, since the policy text is filled in
    // even when nobody gave it.
    for (const char* option : {"--autoplay-policy", "--autoplay-patience", "--autoplay-shots"})
        if (app.count(option) > 0 && !options.autoplay) {
            error = std::string(option) + " needs --autoplay";
            return refuse();
        }
    if (!patience.empty()) {
        if (const auto seconds = OptionRules::Duration("--autoplay-patience", patience, GameOptions::LONGEST_RUN_SECONDS, error))
            options.autoplayPatience = *seconds;
        else
            return refuse();
    }
    if (!options.autoplayShots.empty()) {
        std::error_code made;
        std::filesystem::create_directories(options.autoplayShots, made);
        // The folder's presence decides, not the error code: one that already existed is accepted,
        // while a plain file of that name is refused.
        if (!std::filesystem::is_directory(options.autoplayShots)) {
            error = "--autoplay-shots: cannot make the folder " + options.autoplayShots;
            return refuse();
        }
    }
    if (!options.reportPath.empty() && !options.autoplay) {
        error = "--report needs --autoplay";
        return refuse();
    }
    // Outputs are checked before the run, so an hour of autoplay never ends in a file it cannot write.
    if (!options.reportPath.empty() && !(error = OptionRules::WritableFile("--report", options.reportPath)).empty())
        return refuse();
    // Tries each name the run will write, so it must stay after the moments are sorted and
    // stripped of repeats. With a.png and moments 1,3 it checks a-1.png and a-2.png; without
    // --screenshot the loop never starts.
    for (std::size_t i = 0; !options.screenshotPath.empty() && i < options.screenshotAt.size(); ++i)
        if (!(error = OptionRules::WritableFile("--screenshot", options.ScreenshotFile(i))).empty())
            return refuse();
    return std::nullopt;
}
