#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Zibbet {

// Plays the player's side like a person would: after a short look at the board it presses,
// slides upwards over a realistic time and lets go. Its skill (0 wild, 1 near-perfect) sets how
// far its swipes stray from the one that lands in the hole. Draws come from the engine's seeded
// random source, so a seeded run throws the same bags.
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

private:
    void Throw();

    double m_readyAt = -1.0;      // when the bot will start its swipe
    std::uint64_t m_busyUntil = 0; // frame after which the last swipe is over
};

} // namespace Zibbet
