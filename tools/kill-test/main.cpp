// Kills a long headless autoplay run with kill -9 at random moments, again and again, restarting it
// on the same data folder, and checks the save after every kill: it always decodes, no counter ever
// goes back, and the progress moves on across kills. Prints the figures at the end.
#include "core/SavedDatas.h"

#include "engine/platform/FileIO.h"
#include "engine/platform/OptionRules.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The save's progress counters, held as one unsigned type so that two saves can be compared field
// by field. The zeros of a fresh value stand for no save seen yet, and no counter can go back from
// them.
struct Counters {
    std::uint64_t sessions = 0, throws = 0, cornholes = 0, wins = 0, level = 0;

    static Counters Of(const Zibbet::SavedDatas& save) {
        return {save.sessionCount, save.throwCount, save.cornholeCount, static_cast<std::uint64_t>(save.totalLevelDoneCount),
                static_cast<std::uint64_t>(save.levelProgression)};
    }
    // The first counter that went back, or nothing.
    std::optional<std::string> WentBack(const Counters& before) const {
        // Equal counts pass, since a run may be killed before it saves anything new. Only the
        // first drop is named: with sessions unchanged, 40 throws before and 38 now give
        // throwCount, whatever the later fields hold.
        if (sessions < before.sessions) return "sessionCount";
        if (throws < before.throws) return "throwCount";
        if (cornholes < before.cornholes) return "cornholeCount";
        if (wins < before.wins) return "totalLevelDoneCount";
        if (level < before.level) return "levelProgression";
        return std::nullopt;
    }
};

// Goes two folders up from the running program, so build/tools/kill-test finds
// build/apps/cornhole. The path comes from /proc, which makes it independent of the current
// directory but ties it to Linux.
std::filesystem::path GameNextToThisTool() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "cornhole";
}

// Forks and turns the child into the game, with a million matches so that it is still playing when
// the kill comes. execl returns only when it fails; _exit(127) then ends the child without running
// the parent's exit handlers in it.
pid_t Start(const std::filesystem::path& game, const std::filesystem::path& folder, const std::filesystem::path& report,
            std::uint64_t seed) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        const std::string seedText = std::to_string(seed);
        ::execl(game.c_str(), game.c_str(), "--headless", "--autoplay", "--matches", "1000000", "--data-dir",
                folder.c_str(), "--report", report.c_str(), "--seed", seedText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Levels the killed run finished and won, by its report (written as each match ends); a
// tournament's match is no level, so the save's count of levels done leaves it out too.
std::uint64_t WinsReported(const std::filesystem::path& report) {
    std::ifstream in(report);
    std::uint64_t wins = 0;
    for (std::string line; std::getline(in, line);)
        wins += line.find("\"result\":\"won\"") != std::string::npos &&
                line.find("\"kind\":\"tournament\"") == std::string::npos;
    return wins;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"kill-test: kill -9 a headless autoplay run at random moments and check the save after each kill"};
    std::string kills = "1000", longestWait = "1.5", seedText = "1";
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("cornhole-kill-test-" + std::to_string(::getpid()));
    std::filesystem::path game = GameNextToThisTool();
    app.add_option("--kills", kills, "How many times to kill the game, 1 to 100000 (default: 1000)");
    app.add_option("--longest-wait", longestWait,
                   "Longest real time between a start and its kill, in seconds, more than 0 and at most 60 (default: 1.5)");
    app.add_option("--seed", seedText, "Seed of the kill moments and the runs (default: 1)");
    app.add_option("--data-dir", folder, "Data folder the runs share (default: a new temporary folder)");
    app.add_option("--game", game, "The game program (default: the one built beside this tool)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    std::string error;
    const auto killCount = Engine::OptionRules::Integer("--kills", kills, 1, 100000, error);
    const auto wait = killCount ? Engine::OptionRules::Duration("--longest-wait", longestWait, 60.0, error) : std::nullopt;
    const auto seed = wait ? Engine::OptionRules::Unsigned64("--seed", seedText, error) : std::nullopt;
    if (!seed) {
        std::cerr << "kill-test: " << error << "\n";
        return 2;
    }
    const bool ownFolder = app.count("--data-dir") == 0;
    std::filesystem::create_directories(folder);
    const auto save = folder / Zibbet::SavedDatas::FILENAME;
    const auto report = folder.string() + "-report.jsonl";

    std::mt19937_64 random(*seed);
    std::uniform_int_distribution<long> waitMicroseconds(0, static_cast<long>(*wait * 1e6));
    Counters last;
    std::uint64_t noSaveYet = 0, winsReported = 0, winsLost = 0, worstLoss = 0;
    for (std::int64_t kill = 1; kill <= *killCount; ++kill) {
        std::filesystem::remove(report); // a run killed before it opens its report must not count the last one's
        const pid_t child = Start(game, folder, report, *seed + static_cast<std::uint64_t>(kill));
        ::usleep(static_cast<useconds_t>(waitMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            std::cerr << "kill-test: the game ended by itself with code " << WEXITSTATUS(status) << " before kill " << kill
                      << "\n";
            return 1;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".broken-") != std::string::npos) {
                std::cerr << "kill-test: the game found its save broken after kill " << kill << "\n";
                return 1;
            }
        const auto bytes = Engine::FileIO::ReadAll(save);
        if (!bytes) {
            ++noSaveYet;
            if (last.sessions > 0) {
                std::cerr << "kill-test: the save is gone after kill " << kill << "\n";
                return 1;
            }
            continue;
        }
        std::string reason;
        const auto record = Zibbet::SavedDatas::FromSaveFile(*bytes, &reason);
        if (!record) {
            std::cerr << "kill-test: the save does not decode after kill " << kill << ": " << reason << "\n";
            return 1;
        }
        const Counters now = Counters::Of(*record);
        if (const auto counter = now.WentBack(last)) {
            std::cerr << "kill-test: " << *counter << " went back after kill " << kill << "\n";
            return 1;
        }
        // A match is booked with the next frame, long before the run reports it: every win the
        // killed run reported must be in the save.
        const std::uint64_t reported = WinsReported(report);
        const std::uint64_t saved = now.wins - last.wins;
        const std::uint64_t lost = reported > saved ? reported - saved : 0;
        if (lost > 0) {
            std::cerr << "kill-test: " << lost << " reported win(s) missing from the save after kill " << kill << "\n";
            return 1;
        }
        winsReported += reported;
        winsLost += lost;
        worstLoss = std::max(worstLoss, lost);
        last = now;
    }
    std::printf("kills: %lld, longest wait %.2f s, seed %llu\n", static_cast<long long>(*killCount), *wait,
                static_cast<unsigned long long>(*seed));
    std::printf("every save decoded; no counter went back; %llu kills came before the first save\n",
                static_cast<unsigned long long>(noSaveYet));
    std::printf("progress at the end: %llu sessions, %llu throws, %llu cornholes, %llu matches won, level %llu\n",
                static_cast<unsigned long long>(last.sessions), static_cast<unsigned long long>(last.throws),
                static_cast<unsigned long long>(last.cornholes), static_cast<unsigned long long>(last.wins),
                static_cast<unsigned long long>(last.level));
    std::printf("wins reported by the killed runs: %llu, not in the save: %llu (at most %llu in one kill)\n",
                static_cast<unsigned long long>(winsReported), static_cast<unsigned long long>(winsLost),
                static_cast<unsigned long long>(worstLoss));
    std::filesystem::remove(report);
    if (ownFolder)
        std::filesystem::remove_all(folder);
    return last.throws > 0 ? 0 : 1;
}
