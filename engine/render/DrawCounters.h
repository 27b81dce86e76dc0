#pragma once

#include <cstdint>

namespace Engine {

struct DrawCounts {
    std::uint64_t drawCalls = 0;
    std::uint64_t textureBinds = 0;
};

// Draw calls and texture binds sent to GL, by everything that draws (scene, particles, UI), so a
// run can say what a frame costs the driver.
class DrawCounters {
public:
    static void CountDraw() { ++s_counts.drawCalls; }
    static void CountBind() { ++s_counts.textureBinds; }
    // The counts since the last call, which starts a new count.
    static DrawCounts Take();

private:
    static inline DrawCounts s_counts{};
};

} // namespace Engine
