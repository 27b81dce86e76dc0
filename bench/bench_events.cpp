// Queueing an analytics event: most of its cost used to be drawing its identifier.
#include "publisher/analytics/MXEventQueue.h"
#include "publisher/core/MXDevice.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_NewIdentifier(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Moxitune::MXDevice::NewIdentifier());
}
BENCHMARK(BM_NewIdentifier);

void BM_QueueEvent(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::Log::Level::Error);
    const auto folder = std::filesystem::temp_directory_path() / "cornhole-bench-events";
    std::filesystem::remove_all(folder);
    Engine::DataFolder::SetPath(folder);
    Engine::World world;
    Moxitune::MXEventQueue queue({.fileName = "bench_events.jsonl", .path = "/v1/analytics/events"});
    int pushed = 0;
    for (auto _ : state) {
        queue.Push({{"name", "level_start"}, {"level", 4}, {"mode", "classic"}});
        if (++pushed % 64 == 0) { // the game writes the file once a frame
            state.PauseTiming();
            queue.Pump();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_QueueEvent);

} // namespace
