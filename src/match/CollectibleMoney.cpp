#include "match/CollectibleMoney.h"

#include "match/Cornbag.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

#include <glm/gtc/quaternion.hpp>

namespace Zibbet {

void CollectibleMoney::Awake() {
    // Each pick-up faces its own way, so a row of them does not look stamped.
    if (m_mesh)
        m_mesh->SetLocalRotation(m_mesh->localRotation() *
                                 glm::angleAxis(glm::radians(Engine::Random::Range(0.0f, 360.0f)), glm::vec3(0, 1, 0)));
}

void CollectibleMoney::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().CompareTag(Cornbag::TAG))
        Collect();
}

void CollectibleMoney::Collect() {
    if (m_collider) {
        if (!m_collider->enabled())
            return; // already collected: a second bag in the same step pays nothing
        m_collider->SetEnabled(false);
    }
    if (m_animator)
        m_animator->SetTrigger("Collect");
    if (m_particleSystem)
        m_particleSystem->Restart();
    OnMoneyEarned.Invoke(m_value, transform().position());
}

} // namespace Zibbet
