// A whole publisher module-tree start, from the initial scene's creation until the root reports:
// with the development backend up (the tool's binary, started on a free loopback port), with a
// backend that refuses connections, and with no backend configured. Wall time is what the benchmark
// measures; "virtual_s" is the time until the root completes on the headless virtual clock.
#include "engine/platform/AssetsFolder.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "publisher/MXPublisherModules.h"
#include "publisher/core/MXMainSettings.h"
#include "publisher/core/MXModuleSettingsAbstract.h"
#include "publisher/core/MXResources.h"
#include "publisher/core/MoxituneSDK.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace {

// The development backend as a child process; its first line names the address it listens on.
class DevServerProcess {
public:
    DevServerProcess() {
        const auto self = std::filesystem::read_symlink("/proc/self/exe");
        const auto tool = self.parent_path().parent_path() / "tools" / "publisher-devserver";
        int pipeFds[2];
        if (!std::filesystem::exists(tool) || pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string assets = CORNHOLE_ASSETS_DIR;
        std::string args[] = {tool.string(), "--port", "0", "--store", ":memory:", "--configurations",
                              assets + "/publisher/devserver/configurations.json", "--key-file",
                              assets + "/publisher/devserver/api.key"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), args[6].data(), args[7].data(), args[8].data(), nullptr};
        const bool spawned = posix_spawn(&m_pid, tool.c_str(), &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned) {
            FILE* out = fdopen(pipeFds[0], "r");
            char line[256] = {};
            if (out && fgets(line, sizeof(line), out)) {
                const std::string text = line;
                const auto at = text.find("http://");
                if (at != std::string::npos)
                    m_url = text.substr(at, text.find_first_of("\r\n", at) - at);
            }
            if (out)
                fclose(out);
        } else {
            close(pipeFds[0]);
            m_pid = 0;
        }
    }
    ~DevServerProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& url() const { return m_url; }

private:
    pid_t m_pid = 0;
    std::string m_url;
};

struct Start {
    double virtualSeconds = 0.0;
    double wallMilliseconds = 0.0; // from the scene's creation to the root's report
};

// One start of the tree in a fresh world and data folder.
Start StartTree(const std::string& publisherUrl, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    Engine::DataFolder::SetPath(folder);
    Engine::PlayerPrefs::Reload();
    Moxitune::MXUnloadAllSettings();
    Moxitune::MXMainSettings::settings().PublisherUrl = publisherUrl;
    Engine::World world;
    world.RegisterScene(0, "InitScene", [](Engine::Scene&) { Moxitune::MXPublisherModules::CreateAll(); });
    const auto began = std::chrono::steady_clock::now();
    world.LoadScene(0);
    const float frame = 1.0f / 60.0f;
    world.Step(frame);
    bool done = false;
    Start start;
    const auto initialized = Moxitune::MoxituneSDK::Callbacks()->OnInitialized.Add([&](bool) {
        done = true;
        start.virtualSeconds = world.time().unscaledTime;
        start.wallMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    });
    // The virtual clock stands still while an answer is on its way, so a loopback round trip costs
    // no virtual time; the wall clock keeps counting it.
    while (!done && world.time().unscaledTime < 15.0) {
        auto* http = world.FindSystem<Engine::HttpClient>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (http && http->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            http->Poll();
        }
        world.Step(frame);
    }
    return start;
}

void Run(benchmark::State& state, const std::string& url) {
    Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
    const auto folder = std::filesystem::temp_directory_path() / ("cornhole-bench-" + std::to_string(getpid()));
    Start last;
    double wallTotal = 0.0;
    for (auto _ : state) {
        last = StartTree(url, folder);
        wallTotal += last.wallMilliseconds;
    }
    state.counters["virtual_s"] = last.virtualSeconds;
    state.counters["wall_to_root_ms"] = wallTotal / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}

void BM_TreeStartWithDevServer(benchmark::State& state) {
    DevServerProcess server;
    if (server.url().empty()) {
        state.SkipWithError("publisher-devserver did not start (build the tools first)");
        return;
    }
    Run(state, server.url());
}

void BM_TreeStartDeadServer(benchmark::State& state) { Run(state, "http://127.0.0.1:9"); }
void BM_TreeStartOffline(benchmark::State& state) { Run(state, ""); }

} // namespace

BENCHMARK(BM_TreeStartWithDevServer)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TreeStartDeadServer)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TreeStartOffline)->Unit(benchmark::kMillisecond)->Iterations(10);
