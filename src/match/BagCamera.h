#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Zibbet {

class Cornbag;

// Moves the view that frames the bag in play: locked behind the waiting bag, trailing it with
// damping in flight, frozen where it is once the bag first touches something.
class BagCamera : public Engine::Component {
public:
    enum class BagCameraState { Wait = 0, Throw = 1, Stop = 2 };

    // Authored per level.
    glm::vec3 m_waitCameraPosOffset{0.0f, 1.6f, -3.2f};
    glm::vec3 m_waitCameralookAtOffSet{0.0f, 0.4f, 6.0f};
    // Waiting on the opponent's bag: further back and to the right, so the opponent standing at
    // the table's right is seen throwing.
    glm::vec3 m_watchCameraPosOffset{0.5f, 2.0f, -5.5f};
    glm::vec3 m_watchCameralookAtOffSet{0.25f, 0.4f, 6.0f};
    glm::vec3 m_throwCameraPosOffset{0.0f, 2.2f, -5.0f};
    glm::vec3 m_throwCameralookAtOffSet{0.0f, -0.5f, 4.0f};
    float m_moveDamp = 2.5f;
    float m_rotateDamp = 3.0f;

    void SetTarget(Cornbag* cornbag);
    void SetTarget(Engine::Transform* pos);
    void Throw() { m_bagCameraState = BagCameraState::Throw; }
    void Stop(Cornbag* cornbag);
    void ResetCamera();
    void ReplaceCamera();

    BagCameraState state() const { return m_bagCameraState; }
    Cornbag* target() const { return m_targetCornbag.get(); }

    void Awake() override;
    void LateUpdate() override;

private:
    void FollowBag(float deltaTime);
    void LockBehindBag();

    BagCameraState m_bagCameraState = BagCameraState::Wait;
    glm::vec3 m_initialPos{0.0f};
    glm::quat m_initialRot{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Cornbag> m_targetCornbag;
    Engine::Transform* m_targetPos = nullptr;
    Engine::Ref<Engine::GameObject> m_targetPosObject; // keeps m_targetPos from dangling
};

} // namespace Zibbet
