#pragma once

#include "engine/ui/UISystem.h"

namespace Engine::UI {

// The pointer source that reads the window's touches (and the mouse as finger 0) from Input;
// the application hands it to the UI once: ui.SetPointerSource(InputPointers()).
UISystem::PointerSource InputPointers();

} // namespace Engine::UI
