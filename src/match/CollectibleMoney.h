#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace Engine {
class Animator;
class Collider;
class ParticleSystem;
class Transform;
}

namespace Zibbet {

// A money pick-up hanging along the flight of a bonus stage: the first bag through it collects it,
// and it pays once.
class CollectibleMoney : public Engine::Component {
public:
    static inline Engine::Event<float, glm::vec3> OnMoneyEarned;

    // Authored on the template.
    Engine::Transform* m_mesh = nullptr;
    Engine::Collider* m_collider = nullptr;
    Engine::Animator* m_animator = nullptr;
    Engine::ParticleSystem* m_particleSystem = nullptr;
    float m_value = 0.0f;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void Collect();
};

} // namespace Zibbet
