/*
 * Hands the UI a callback that reads Input's touches afresh on each call.
 */
#include "engine/ui/InputPointers.h"

#include "engine/input/Input.h"

namespace Engine::UI {

UISystem::PointerSource InputPointers() {
    return [] { return Input::touches(); };
}

} // namespace Engine::UI
