#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// Builds each module on an object of its own, all in one construction scope, as a scene does.
template <class... Modules>
void CreateModules() {
    Engine::ConstructionScope scope;
    (Engine::GameObject::Create("MX").AddComponent<Modules>(), ...);
}
