#pragma once

#include "match/Cornbag.h"
#include "match/SwipeRules.h"

#include <glm/glm.hpp>

namespace Engine {
class Animator;
class CapsuleCollider;
}

namespace Zibbet {

// The player's bag: reads the first touch, turns press and release into a clamped swipe and throws.
class PlayerCornbagScript : public Cornbag {
public:
    // A release that threw nothing, and why: the HUD brings the swipe hint back on it.
    static inline Engine::Event<SwipeRules::Rejection> OnSwipeRejected;

    Engine::Transform* m_meshParent = nullptr;       // authored: where the equipped bag model goes
    Engine::CapsuleCollider* capsuleCollider = nullptr; // authored
    Engine::Ref<Engine::Animator> m_animator;           // the equipped model's, when it has one

    void SetupFirstTouch(glm::vec2 inputPos);
    void SetupLastTouch(glm::vec2 inputPos);

    bool IsPlayerBag() const override { return true; }
    glm::vec2 swipeDirection() const { return m_swipeDirection; }
    float timeInterval() const { return m_timeInterval; }

    void Awake() override;
    void Update() override;

private:
    glm::vec2 m_startTouchPos{-1.0f, -1.0f};
    glm::vec2 m_endTouchPos{-1.0f, -1.0f};
    glm::vec2 m_swipeDirection{0.0f};
    float m_touchTimeStart = 0.0f;
    float m_touchTimeFinish = 0.0f;
    float m_timeInterval = 0.0f;
};

} // namespace Zibbet
