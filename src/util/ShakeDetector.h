#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
}

// A shaken phone lets it snow: past 1.5 g of acceleration the snow plays and the seasonal popup
// goes away. On the desktop the engine's shake key (Q) shakes.
class ShakeDetector : public Engine::Component {
public:
    static constexpr float SHAKE_THRESHOLD = 1.5f; // in g

    Engine::Ref<Engine::ParticleSystem> snowParticle;
    Engine::Ref<Engine::GameObject> christmasPopup; // the seasonal popup's object

    void Update() override;
};
