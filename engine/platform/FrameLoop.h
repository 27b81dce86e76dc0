#pragma once

#include <functional>

namespace Engine {

// Runs a program's frames. The desktop calls the frame in a loop; a browser page cannot block, so
// there the frame runs once per animation frame (several per animation frame on the virtual
// clock, which runs as fast as it can) and Run returns at once, the page's loop going on.
// What the frames need must live on the heap: nothing may stay on the caller's stack.
class FrameLoop {
public:
    using Frame = std::function<bool()>; // one frame; false when the run is over
    using Finish = std::function<int()>; // after the last frame: the exit code

    // The exit code on the desktop; in a page 0 at once, the exit code going to the page's
    // `Module.onExit(code)` after the last frame.
    static int Run(Frame frame, Finish finish, bool virtualClock);
    // A run that ends before its first frame: the exit code, told to the page as Run's is.
    static int Exit(int code);
};

} // namespace Engine
