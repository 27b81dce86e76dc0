#include "GalleryMode.h"
#include "GameOptions.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"

#include <cstdio>

int main(int argc, char** argv) {
    GameOptions options;
    if (auto exitCode = ParseGameOptions(argc, argv, options))
        return *exitCode;

    Engine::Log::Level level = Engine::Log::Level::Info;
    Engine::Log::ParseLevel(options.logLevel, level);
    Engine::Log::SetLevel(level);
    if (!options.dataDir.empty())
        Engine::DataFolder::SetPath(options.dataDir);
    if (options.seed)
        Engine::Random::Seed(*options.seed);

    if (options.uiGallery)
        return RunUiGallery(options);

    Engine::World world;
    if (!options.now.empty())
        world.wallClock().SetNow(*Engine::ParseIso8601(options.now), 0.0);
    Engine::HeadlessRunner runner(world);
    runner.RunFor(options.exitAfter.value_or(1.0));
    world.RequestQuit();
    std::printf("cornhole: engine ran %llu frames headless\n", static_cast<unsigned long long>(world.time().frameCount));
    return 0;
}
