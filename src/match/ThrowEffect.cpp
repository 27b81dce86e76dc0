/*
 * Adds up frame time and destroys its own game object once the age reaches lifetime.
 */
#include "match/ThrowEffect.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Zibbet {

void ThrowEffect::Update() {
    m_age += Engine::Time::deltaTime();
    if (m_age >= lifetime && !gameObject().isDestroying())
        Engine::Destroy(gameObject());
}

} // namespace Zibbet
