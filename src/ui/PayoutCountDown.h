#pragma once

#include "ui/PushButton.h"

#include "core/GameSounds.h"

#include <cmath>
#include <string>

namespace Zibbet::UI {

// A payout label running down to 0 over `seconds` while the currency bar counts the gain up, with a
// coin tick now and then as it runs and a burst of coins when it is done. The collecting routine
// ticks it once a frame until it is done.
class PayoutCountDown {
public:
    static constexpr float TICK_SECONDS = 0.07f;

    PayoutCountDown(PushButton* label, float amount, float seconds) : m_label(label), m_amount(amount), m_remaining(seconds) {}

    // False once the time is up; the label then reads "0".
    bool Tick(float deltaTime) {
        m_remaining -= deltaTime;
        const bool running = m_remaining > 0.0f;
        m_sinceTick += deltaTime;
        if (running && m_sinceTick >= TICK_SECONDS) {
            m_sinceTick = 0.0f;
            GameSounds::Play("coin.tick");
        } else if (!running && !m_done) {
            GameSounds::Play("coin.burst");
        }
        m_done = !running;
        if (m_label) // halves round to even
            m_label->SetText(running ? std::to_string(static_cast<long long>(std::nearbyint(m_remaining * m_amount))) : "0");
        return running;
    }

private:
    PushButton* m_label;
    float m_amount;
    float m_remaining;
    float m_sinceTick = TICK_SECONDS; // the first step ticks at once
    bool m_done = false;
};

} // namespace Zibbet::UI
