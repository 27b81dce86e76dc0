/*
 * Pays for bags entering the trigger and animates a value label. Awake saves the label's authored
 * scale before the first bounce, since each bounce is sized from that base, never from the current
 * scale. Later landings start further bounces until the subscription ends.
 */
#include "match/CornholeMoney.h"

#include "match/Cornbag.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace Zibbet {

void CornholeMoney::Awake() {
    if (m_tfmToTween)
        m_baseTFMScale = m_tfmToTween->localScale();
    m_bagLanded = Cornbag::OnCornbagLanded.Add(
        [this](Cornbag* bag, bool isPlayer, float delay) { LaunchBounceTFM(bag, isPlayer, delay); });
    StartRoutine(BounceTFM());
}

// The landing event is static and its handler captures this object, so the subscription has to end
// with it.
void CornholeMoney::OnDestroy() { m_bagLanded.End(); }

void CornholeMoney::LaunchBounceTFM(Cornbag*, bool, float) { StartRoutine(BounceTFM()); }

Engine::Routine CornholeMoney::BounceTFM() {
    if (!m_tfmToTween)
        co_return;
    Engine::Transform& label = *m_tfmToTween;
    co_await Engine::WaitForSeconds(1.0);
    Engine::Tween::Scale(label, m_baseTFMScale * 1.2f, 1.0f);
    co_await Engine::WaitForSeconds(1.0);
    // The wait is as long as the tween, so the size is set outright instead of relying on which
    // finishes first.
    label.SetLocalScale(m_baseTFMScale * 1.2f);
    Engine::Tween::Scale(label, m_baseTFMScale, 1.0f);
    co_await Engine::WaitForSeconds(1.0);
    label.SetLocalScale(m_baseTFMScale);
}

void CornholeMoney::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareTag(Cornbag::TAG))
        return;
    Cornbag* bag = other.gameObject().GetComponent<Cornbag>();
    if (!bag || bag->isTriggered)
        return; // this bag already paid from a hole
    bag->isTriggered = true;
    if (m_particleSystem)
        m_particleSystem->Restart();
    const glm::vec3 centre = m_collider ? m_collider->bounds().center : transform().position();
    OnMoneyEarned.Invoke(m_value, centre);
}

} // namespace Zibbet
