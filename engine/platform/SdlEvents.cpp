/*
 * Creates the one shared event on the first call to OnEvent.
 */
#include "engine/platform/SdlEvents.h"

namespace Engine {

Event<const SDL_Event&>& SdlEvents::OnEvent() {
    static Event<const SDL_Event&> event;
    return event;
}

} // namespace Engine
