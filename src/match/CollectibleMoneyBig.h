#pragma once

#include "match/CollectibleMoney.h"

namespace Zibbet {

// The big pick-up: it shines until it is collected.
class CollectibleMoneyBig : public CollectibleMoney {
public:
    Engine::ParticleSystem* m_shinePS = nullptr; // authored

    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Zibbet
