#pragma once

#include "engine/core/Component.h"

namespace Zibbet {

// A heartbeat on a UI element: while playing, its scale swells and settles in a loop; stopping
// puts it back to its normal size.
class AutoScaleLoop : public Engine::Component {
public:
    float m_amplitude = 0.15f; // extra scale at the top of a beat
    float m_period = 0.35f;    // seconds per beat

    void Play();
    void Stop();
    bool playing() const { return m_playing; }

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    bool m_playing = false;
    float m_time = 0.0f;
};

} // namespace Zibbet
