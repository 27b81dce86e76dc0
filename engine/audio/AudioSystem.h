#pragma once

#include "engine/core/System.h"

namespace Engine {

// Moves the audio mixer on with the world's clock when no device pulls it (headless runs and
// windows without sound), so what plays ends, loops and fades on game frames. A world that goes
// takes its sounds with it.
class AudioSystem : public System {
public:
    // Gives the current world (if any) its audio system.
    static void Ensure();
    ~AudioSystem() override;
    void OnFrameEnd() override;
};

} // namespace Engine
