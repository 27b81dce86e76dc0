#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// Runs independent units of work in child processes, at most `jobs` at a time, and hands back each
// unit's result in unit order. Every unit starts from a fresh copy of this process, so nothing one
// unit leaves behind (a saved player, the random source, singletons) reaches another: a unit's
// result depends on the unit alone, whatever the number of jobs. Runs longer than two seconds show
// their progress on standard error.
class ParallelUnits {
public:
    // index: the unit's number; dataFolder: a scratch folder of that unit's own.
    using Unit = std::function<nlohmann::json(int index, const std::filesystem::path& dataFolder)>;

    // Empty when a unit failed (its process crashed or answered no result); the failure is printed.
    static std::optional<std::vector<nlohmann::json>> Run(int count, int jobs, const std::filesystem::path& scratch,
                                                          const Unit& unit);
    // Every core of the machine.
    static int DefaultJobs();
};
