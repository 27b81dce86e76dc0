/*
 * Stores the refresh count with a generation number, which a window compares with the one it last
 * applied.
 */
#include "engine/platform/VerticalSync.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {
int s_count = 1;
unsigned s_generation = 0;
} // namespace

void VerticalSync::SetCount(int count) {
    if (count < 0 || count > MAX_COUNT) {
        Log::Warning("VerticalSync - count " + std::to_string(count) + " is outside 0.." + std::to_string(MAX_COUNT) +
                     "; clamped");
        count = std::clamp(count, 0, MAX_COUNT);
    }
    s_count = count;
    // Grows even when the count stays the same, so the window sets its swap interval again.
    ++s_generation;
}

int VerticalSync::count() { return s_count; }

unsigned VerticalSync::generation() { return s_generation; }

} // namespace Engine
