// Cost of writing and reading "product.sav" for a well-advanced player.
#include "core/GameDatas.h"

#include "engine/platform/DataFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <numeric>
#include <unistd.h>

namespace {

// The process id in the folder name keeps two runs at the same time out of each other's files.
// Declare this before any GameDatas, as the benchmarks below do: the path is then set before the
// first load, and locals die in reverse order, so the folder is deleted only after the GameDatas
// is gone.
struct SaveFolder {
    SaveFolder() : path(std::filesystem::temp_directory_path() / ("cornhole-bench-save-" + std::to_string(::getpid()))) {
        Engine::DataFolder::SetPath(path);
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

Zibbet::GameConfig& Config() {
    static Zibbet::GameConfig config;
    // One static config serves every call. assign replaces the contents, so calling this again
    // leaves 20 entries in each array and does not grow them.
    config.game.gameWonMissionGoalArray.assign(20, 1);
    config.game.throwCountMissionGoalArray.assign(20, 1);
    config.game.totalScoreMissionGoalArray.assign(20, 1);
    return config;
}

// Everything owned and beaten: the longest lists a real save holds.
void FillAdvancedPlayer(Zibbet::GameDatas& datas) {
    // Gives the ids 0 to n - 1, so range(40) is 0 to 39 with no duplicates.
    auto range = [](int n) {
        std::vector<std::int32_t> list(n);
        std::iota(list.begin(), list.end(), 0);
        return list;
    };
    datas.unlockedBags() = range(40);
    datas.unlockedBoards() = range(30);
    datas.unlockedCharacters() = range(30);
    datas.unlockedFxs() = range(20);
    datas.federationDefeated() = range(50);
    datas.nationsDefeated() = range(30);
    datas.SetPlayerName("Championne du monde");
    datas.SetSoftCurrency(123456789);
}

void SerializeAndWrite(benchmark::State& state) {
    SaveFolder folder;
    Zibbet::GameDatas datas(Config());
    datas.LoadDatas();
    FillAdvancedPlayer(datas);
    std::uint64_t coins = 0;
    for (auto _ : state) {
        // Counting up gives every save a different amount; the first timed one stores 1 in place
        // of the value set by FillAdvancedPlayer.
        datas.SetSoftCurrency(++coins);
        datas.SaveDatas();
    }
    // Has to be read here, while folder still exists.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Zibbet::GameDatas::SavePath()));
}
BENCHMARK(SerializeAndWrite)->Unit(benchmark::kMicrosecond);

void SerializeOnly(benchmark::State& state) {
    SaveFolder folder;
    Zibbet::GameDatas datas(Config());
    datas.LoadDatas();
    FillAdvancedPlayer(datas);
    for (auto _ : state)
        benchmark::DoNotOptimize(datas.savedDatas().ToSaveFile());
}
BENCHMARK(SerializeOnly)->Unit(benchmark::kMicrosecond);

void Load(benchmark::State& state) {
    SaveFolder folder;
    {
        // The writer lives in its own block, so only the file it saved is left when timing starts.
        Zibbet::GameDatas datas(Config());
        datas.LoadDatas();
        FillAdvancedPlayer(datas);
        datas.SaveDatas();
    }
    for (auto _ : state) {
        // A fresh object per pass, so its construction and the refill in Config() are timed along
        // with the load.
        Zibbet::GameDatas datas(Config());
        datas.LoadDatas();
        benchmark::DoNotOptimize(datas.softCurrency());
    }
}
BENCHMARK(Load)->Unit(benchmark::kMicrosecond);

} // namespace
