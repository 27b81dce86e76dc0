/*
 * Awake settles which object holds the singleton place, and Start acts only for that holder.
 */
#include "publisher/services/MoxituneSocial.h"

#include "publisher/services/MoxituneFB.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Moxitune {

void MoxituneSocial::Awake() {
    if (!Claim()) {
        Engine::Destroy(gameObject());
        return;
    }
    Engine::DontDestroyOnLoad(gameObject());
}

void MoxituneSocial::Start() {
    // Keeps a duplicate from starting the SDK should its Start still run after Destroy.
    if (Current() == this)
        MoxituneFB::Init();
}

} // namespace Moxitune
