#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace Zibbet {

// Slides a UI element toward a target position each frame, damped, and lands exactly on it once
// close enough. A move to the target already set, or while the object is inactive, does nothing.
class PosLerp : public Engine::Component {
public:
    glm::vec2 m_shownPosition{0.0f};
    glm::vec2 m_hiddenPosition{0.0f};
    float m_damping = 10.0f;   // per second: higher is snappier
    float m_tolerance = 0.5f;  // canvas units

    void MoveTo(bool shown);
    // Puts the element on its shown or hidden position at once.
    void Snap(bool shown);
    bool moving() const { return m_moving; }
    bool shownTarget() const { return m_shown; }

    void Update() override;

private:
    glm::vec2 Target() const { return m_shown ? m_shownPosition : m_hiddenPosition; }

    bool m_shown = true;
    bool m_moving = false;
};

} // namespace Zibbet
