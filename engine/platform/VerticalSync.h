#pragma once

namespace Engine {

// How many display refreshes a frame waits for: 0 does not wait, 1 shows every frame at the
// display's rate, 2 every second refresh. The window applies a change before its next swap;
// headless and offscreen runs have no display and only keep the setting.
class VerticalSync {
public:
    static constexpr int MAX_COUNT = 4;

    // A count outside 0..MAX_COUNT is logged and clamped.
    static void SetCount(int count);
    static int count();
    // Grows with every change, so a window applies each change once.
    static unsigned generation();
};

} // namespace Engine
