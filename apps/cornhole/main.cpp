#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
    Engine::World world;
    Engine::HeadlessRunner runner(world);
    runner.RunFor(1.0);
    std::printf("cornhole: engine ran %llu frames%s\n", static_cast<unsigned long long>(world.time().frameCount),
                headless ? " headless" : "");
    return 0;
}
