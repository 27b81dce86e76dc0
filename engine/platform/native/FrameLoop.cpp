/*
 * Blocks, running frames until one returns false, then returns finish's result.
 */
#include "engine/platform/FrameLoop.h"

namespace Engine {

int FrameLoop::Run(Frame frame, Finish finish, bool) {
    while (frame()) {
    }
    return finish();
}

int FrameLoop::Exit(int code) { return code; }

} // namespace Engine
