/*
 * Start looks up the main camera once; Update faces it while the weak handle reports its object
 * alive, which the raw transform pointer cannot tell.
 */
#include "util/LookAt.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

void LookAt::Start() {
    Engine::Camera* camera = Engine::Camera::main();
    m_target = camera ? &camera->transform() : nullptr;
    m_targetObject = camera ? &camera->gameObject() : nullptr;
}

void LookAt::Update() {
    if (m_target && m_targetObject)
        transform().LookAt(m_target->position(), {0.0f, 1.0f, 0.0f});
}
