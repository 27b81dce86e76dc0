/*
 * Picks a winning virtual camera each frame and moves its own object to that camera's pose, either
 * at once or through a timed blend. LateUpdate compares the winner with the last one shown, lets
 * StartBlend record where the view comes from, then mixes the two poses until the time is up.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

VirtualCamera* CameraBrain::ChooseWinner() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::Enabled()) {
        if (!best || camera->priority > best->priority) {
            best = camera;
            continue;
        }
        // On equal priority the live camera wins wherever it stands in the list. If neither is
        // live, the one enabled last wins.
        if (camera->priority < best->priority || best == m_live.get())
            continue;
        if (camera == m_live.get() || camera->enabledOrder() > best->enabledOrder())
            best = camera;
    }
    return best;
}

void CameraBrain::StartBlend(VirtualCamera* previous) {
    if (m_blending) {
        // Interrupted: blend on from wherever the view is now.
        m_from.Reset();
        m_fromPosition = transform().position();
        m_fromRotation = transform().rotation();
    } else {
        m_from = previous;
        m_fromPosition = previous->transform().position();
        m_fromRotation = previous->transform().rotation();
    }
    m_blending = true;
    m_elapsed = 0.0f;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* winner = ChooseWinner();
    VirtualCamera* previous = m_live.get();
    if (winner != previous) {
        // The first camera to appear has nothing to blend from, so it cuts in. With no winner the
        // view stays where it was.
        if (previous && winner && defaultBlendTime > 0.0f)
            StartBlend(previous);
        else
            m_blending = false;
        m_live = winner;
    }
    if (!winner)
        return;

    const glm::vec3 targetPosition = winner->transform().position();
    const glm::quat targetRotation = winner->transform().rotation();
    if (!m_blending) {
        transform().SetPositionAndRotation(targetPosition, targetRotation);
        return;
    }
    m_elapsed += Time::deltaTime();
    // Frame times summed in floats fall a hair short of the blend time; that counts as done.
    const float t = m_elapsed >= defaultBlendTime - 1e-4f ? 1.0f : std::clamp(m_elapsed / defaultBlendTime, 0.0f, 1.0f);
    // If the outgoing camera is disabled or gone, the last pose read from it stays as the start.
    // An interrupted blend has no such camera and keeps its fixed start.
    if (VirtualCamera* from = m_from.get(); from && from->isActiveAndEnabled()) {
        m_fromPosition = from->transform().position(); // the outgoing view may still be moving
        m_fromRotation = from->transform().rotation();
    }
    // The eased weight starts slowly: a quarter of the way through the time it is about 0.16.
    const float weight = EaseInOut(t);
    transform().SetPositionAndRotation(glm::mix(m_fromPosition, targetPosition, weight),
                                       glm::slerp(m_fromRotation, targetRotation, weight));
    if (t >= 1.0f)
        m_blending = false;
}

} // namespace Engine
