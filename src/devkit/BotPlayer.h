#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Zibbet {

// Plays the player's side like a person would: after a short look at the board it presses,
// slides upwards over a realistic time and lets go. Its skill (0 wild, 1 near-perfect) sets how
// far its swipes stray from the one that lands in the hole, or on a bonus stage from the one that
// reaches a money target it picked. Draws come from the engine's seeded random source, so a
// seeded run throws the same bags.
class BotPlayer : public Engine::Component {
public:
    float skill = 0.7f;

    void Update() override;

    // The swipe's forward and sideways strength in reference pixels, before it is drawn on screen.
    struct Aim {
        float forward = 0.0f;
        float sideways = 0.0f;
    };
    static Aim DrawAim(float skill);
    // The swipe whose bag comes down through a point given in the spawn point's frame: a hole
    // target on the field, or a pick-up on the bag's falling arc.
    static Aim AimAt(glm::vec3 target);

private:
    void Throw();
    // A money target of the bonus stage in play that has not paid out for good, or none.
    static bool PickBonusTarget(glm::vec3& target);

    double m_readyAt = -1.0;      // when the bot will start its swipe
    std::uint64_t m_busyUntil = 0; // frame after which the last swipe is over
};

} // namespace Zibbet
