#include "publisher/services/MoxituneSocial.h"

#include "publisher/services/MoxituneFB.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Moxitune {

void MoxituneSocial::Awake() {
    if (s_instance && s_instance.get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void MoxituneSocial::Start() {
    if (s_instance.get() == this)
        MoxituneFB::Init();
}

} // namespace Moxitune
