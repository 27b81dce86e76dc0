#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <vector>

// Moves its target from the first pose to the second, again and again while enabled: each pass
// jumps back to the first pose, waits the delay, then glides. A UI target moves its anchored
// position (x, y), any other its local position.
class AutoMoveGameObject : public Engine::Component {
public:
    float m_delay = 0.0f;
    float m_duration = 0.5f;
    Engine::Ease m_ease = Engine::Ease::Linear;
    Engine::Transform* m_target = nullptr;
    std::vector<glm::vec3> m_localPoses; // at least 2
    Engine::Tween m_tween;

    void StartTween();

    void OnEnable() override;
    void OnDisable() override;
};
