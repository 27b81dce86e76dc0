// Whole classic matches, headless, through the real physics: wall time per match and how much
// faster than real time the game clock runs.
#include "content/SoundCatalogue.h"
#include "match/ClassicLevel.h"
#include "match/GameManager.h"
#include "devkit/MatchRig.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_ClassicMatch(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    const auto folder = std::filesystem::temp_directory_path() / "cornhole-bench-match";
    Engine::DataFolder::SetPath(folder);
    Zibbet::MatchRig rig(CORNHOLE_ASSETS_DIR, 42);
    // Skip the pretended opponent search: it is menu time, not match time.
    rig.config.game.searchDelayRnd = {0.0f, 0.0f};
    // The sounds are made once a process, when first played: made here, they stay out of the timing.
    Zibbet::SoundCatalogue::Shared().RenderAll();
    double gameSeconds = 0.0;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A bonus stage is no match: its place in the progression is passed over, as if played.
        for (int tries = 0; tries < 10 && (tries == 0 || !rig.level()); ++tries) {
            if (tries > 0 && rig.datas->levelProgression() < rig.manager->CurrentLevelIndex() + 1)
                rig.datas->SetLevelProgression(rig.manager->CurrentLevelIndex() + 1);
            else if (tries > 0)
                rig.datas->SetPostGameLevelDoneCount(rig.datas->postGameLevelDoneCount() + 1);
            rig.manager->LoadNextLevel();
            rig.runner.RunUntil([&] { return rig.manager->CurrentLevel() != nullptr; }, 1.0);
        }
        state.ResumeTiming();
        const auto result = rig.PlayLoadedLevel(static_cast<float>(state.range(0)));
        if (!result) {
            state.SkipWithError("the match did not end");
            break;
        }
        gameSeconds += result->gameSeconds;
        ++matches;
    }
    state.counters["game_s_per_match"] = matches ? gameSeconds / matches : 0.0;
    state.counters["game_time_per_wall_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}

} // namespace

// 620 px: a player who always aims at the hole; 450 px: a player whose every bag falls short.
BENCHMARK(BM_ClassicMatch)->Arg(620)->Arg(450)->Unit(benchmark::kMillisecond);
