#pragma once

#include "engine/core/Component.h"

namespace Zibbet {

// A throw effect played where a bag lands: it lives for its particles' lifetime, then goes away.
class ThrowEffect : public Engine::Component {
public:
    float lifetime = 1.0f;

    float age() const { return m_age; }
    void Update() override;

private:
    float m_age = 0.0f;
};

} // namespace Zibbet
