#pragma once

#include "engine/core/Event.h"

union SDL_Event;

namespace Engine {

// Every SDL event the window pumps at the start of a frame, before the world steps. Input, the UI
// toolkit's text input and the window's own handlers listen here, so none needs to know another.
class SdlEvents {
public:
    static Event<const SDL_Event&>& OnEvent();
};

} // namespace Engine
