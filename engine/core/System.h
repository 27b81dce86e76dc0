#pragma once

namespace Engine {

// An engine service that takes part in the frame loop (input, physics, tweens, rendering, audio).
// Hooks run in the frame order; systems of one phase run in the order they were added.
class System {
public:
    virtual ~System() = default;
    virtual void OnFrameBegin() {}             // before any game code: input
    virtual void OnFixedStep(float fixedDelta) {} // after the components' FixedUpdate
    virtual void OnAfterRoutines() {}          // after Update and routines: tweens
    virtual void OnRender() {}                 // after LateUpdate
    virtual void OnFrameEnd() {}               // after deferred destruction and scene loads
    virtual void OnQuit() {}                   // after the components heard of the quit
};

} // namespace Engine
