/*
 * Instantiates the named template as its own child when space is pressed; empty names are ignored.
 */
#include "match/CornbagSpawner.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Zibbet {

void CornbagSpawner::Update() {
    if (Engine::Input::GetKeyDown("Space") && !cornbag.empty())
        Engine::World::Current().Instantiate(cornbag, &transform());
}

} // namespace Zibbet
