/*
 * Drives the match camera from LateUpdate according to its target and state. Setting a bag as
 * target clears a transform target and the reverse, so one kind is followed at a time. A waiting
 * bag is tracked rigidly, a thrown one with damping, and a plain transform with damped position
 * only.
 */
#include "match/BagCamera.h"

#include "match/Cornbag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Zibbet {

void BagCamera::Awake() {
    m_initialPos = transform().position();
    m_initialRot = transform().rotation();
}

void BagCamera::SetTarget(Cornbag* cornbag) {
    m_bagCameraState = BagCameraState::Wait;
    m_targetCornbag = cornbag;
    m_targetPos = nullptr;
    m_targetPosObject.Reset();
    // The bag tells this camera of its throw and its first impact; it never looks the camera up.
    if (cornbag)
        cornbag->FollowWith(this);
}

void BagCamera::SetTarget(Engine::Transform* pos) {
    m_bagCameraState = BagCameraState::Wait;
    m_targetPos = pos;
    m_targetPosObject = pos ? &pos->gameObject() : nullptr;
    m_targetCornbag.Reset();
}

// Only the bag being followed can freeze the view, so a late impact of an earlier bag is ignored.
// With both targets empty, LateUpdate then moves nothing.
void BagCamera::Stop(Cornbag* cornbag) {
    if (!cornbag || m_targetCornbag.get() != cornbag)
        return;
    m_bagCameraState = BagCameraState::Stop;
    m_targetCornbag.Reset();
}

void BagCamera::ResetCamera() {
    transform().SetPositionAndRotation(m_initialPos, m_initialRot);
    m_targetCornbag.Reset();
}

// Snaps at once and in any state, without waiting for the next LateUpdate.
void BagCamera::ReplaceCamera() {
    if (m_targetCornbag)
        LockBehindBag();
}

void BagCamera::LateUpdate() {
    const float deltaTime = Engine::Time::deltaTime();
    if (m_targetCornbag) {
        if (m_bagCameraState == BagCameraState::Throw)
            FollowBag(deltaTime);
        else if (m_bagCameraState == BagCameraState::Wait)
            LockBehindBag();
    } else if (m_targetPos && m_targetPosObject) {
        // The share of the remaining gap closed this frame: 2.5 at 1/60 s gives about 4 percent.
        // The clamp stops a frame longer than 0.4 s from overshooting.
        const float t = std::clamp(m_moveDamp * deltaTime, 0.0f, 1.0f);
        transform().SetPosition(glm::mix(transform().position(), m_targetPos->position() + m_waitCameraPosOffset, t));
    }
}

void BagCamera::FollowBag(float deltaTime) {
    const glm::vec3 bag = m_targetCornbag->transform().position();
    const float moveT = std::clamp(m_moveDamp * deltaTime, 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(transform().position(), bag + m_throwCameraPosOffset, moveT);
    // Aimed from the new position, so the view matches where the camera will stand this frame.
    const glm::quat wanted = Engine::Transform::LookRotation(bag + m_throwCameralookAtOffSet - position);
    const float rotateT = std::clamp(m_rotateDamp * deltaTime, 0.0f, 1.0f);
    // Normalised linear interpolation, along the shorter way round.
    glm::quat current = transform().rotation();
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way.
    if (glm::dot(current, wanted) < 0.0f)
        current = -current;
    const glm::quat rotation = glm::normalize(current * (1.0f - rotateT) + wanted * rotateT);
    transform().SetPositionAndRotation(position, rotation);
}

void BagCamera::LockBehindBag() {
    const glm::vec3 bag = m_targetCornbag->transform().position();
    const bool players = m_targetCornbag->IsPlayerBag();
    // The offsets are added along world axes, so a bag that turns does not swing the camera.
    const glm::vec3 position = bag + (players ? m_waitCameraPosOffset : m_watchCameraPosOffset);
    const glm::vec3 lookAt = bag + (players ? m_waitCameralookAtOffSet : m_watchCameralookAtOffSet);
    transform().SetPositionAndRotation(position, Engine::Transform::LookRotation(lookAt - position));
}

} // namespace Zibbet
