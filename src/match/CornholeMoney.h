#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

namespace Engine {
class Collider;
class ParticleSystem;
class Transform;
}

namespace Zibbet {

class Cornbag;

// A hole-shaped money target of a bonus stage: every bag that drops into it pays its value, but a
// bag pays from the first such hole only. Its value label swells and settles after every landing.
class CornholeMoney : public Engine::Component {
public:
    static inline Engine::Event<float, glm::vec3> OnMoneyEarned;

    // Authored on the template.
    Engine::ParticleSystem* m_particleSystem = nullptr;
    float m_value = 0.0f;
    Engine::Collider* m_collider = nullptr;
    Engine::Transform* m_tfmToTween = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void LaunchBounceTFM(Cornbag* cornbag, bool isPlayer, float timeBetweenThrow);

private:
    Engine::Routine BounceTFM();

    glm::vec3 m_baseTFMScale{1.0f};
    Engine::Subscription m_bagLanded;
};

} // namespace Zibbet
