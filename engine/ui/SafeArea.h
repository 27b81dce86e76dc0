#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace Engine::UI {

// Keeps a rectangle on the screen's safe area (away from notches and system bars): its anchors
// become the safe area as fractions of the screen, so with no offsets of its own it covers
// exactly that area. On a screen without notches the anchors are (0, 0) and (1, 1). Applied when
// created and again whenever the screen or its safe area changes (a window resize, a rotation).
// Meant for a child of a canvas root, which covers the whole screen.
class SafeArea : public Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void Apply();

private:
    glm::vec4 m_appliedArea{-1.0f};
    glm::ivec2 m_appliedScreen{-1};
};

} // namespace Engine::UI
