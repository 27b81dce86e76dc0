#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Moxitune {

// The social services' object in the initial scene. The first one stays for the whole run, across
// scene loads, and starts the social SDK on its first frame; one made later (the initial scene
// opened again) removes itself, so the SDK starts once.
class MoxituneSocial : public Engine::Component {
public:
    static MoxituneSocial* Instance() { return s_instance.get(); }

    void Awake() override;
    void Start() override;

private:
    static inline Engine::Ref<MoxituneSocial> s_instance;
};

} // namespace Moxitune
