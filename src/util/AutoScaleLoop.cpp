/*
 * Drives the object's scale from unscaled time while playing, so the beat goes on when game time
 * is stopped.
 */
#include "util/AutoScaleLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace Zibbet {

void AutoScaleLoop::Play() {
    // A repeated Play keeps the current beat instead of restarting it.
    if (!m_playing)
        m_time = 0.0f;
    m_playing = true;
}

void AutoScaleLoop::Stop() {
    m_playing = false;
    transform().SetLocalScale(glm::vec3(1.0f));
}

void AutoScaleLoop::Update() {
    if (!m_playing)
        return;
    m_time += Engine::Time::unscaledDeltaTime();
    // With the default period of 0.35, a time of 0.525 gives phase 0.5, where the sine is 1 and
    // the scale peaks at 1.15.
    const float phase = std::fmod(m_time / m_period, 1.0f);
    const float swell = std::sin(phase * std::numbers::pi_v<float>);
    transform().SetLocalScale(glm::vec3(1.0f + m_amplitude * swell));
}

} // namespace Zibbet
