#pragma once

#include "engine/core/Component.h"

namespace Zibbet {

// Sits on a bag model. A horseshoe-shaped model brings colliders of its own, so it switches off the
// bag's capsule, which would otherwise fill the gap between the shoe's arms.
class CheckHorseShoeObject : public Engine::Component {
public:
    bool isHorseShoe = false; // authored

    void Start() override;
};

} // namespace Zibbet
