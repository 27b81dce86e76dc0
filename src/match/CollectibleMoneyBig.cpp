/*
 * Stops the shine as soon as a bag enters, then leaves the payout and its already-collected check
 * to the inherited Collect.
 */
#include "match/CollectibleMoneyBig.h"

#include "match/Cornbag.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace Zibbet {

void CollectibleMoneyBig::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareTag(Cornbag::TAG))
        return;
    if (m_shinePS)
        m_shinePS->Stop();
    Collect();
}

} // namespace Zibbet
