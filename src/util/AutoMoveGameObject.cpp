/*
 * Runs an endless one-way move by chaining tweens: StartTween puts the target on the first pose
 * and tweens it to the second, and the completion callback calls StartTween again. Disabling
 * pauses the current tween; enabling begins a new pass instead of resuming the old one.
 */
#include "util/AutoMoveGameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void AutoMoveGameObject::OnEnable() { StartTween(); }

void AutoMoveGameObject::OnDisable() { m_tween.Pause(); }

void AutoMoveGameObject::StartTween() {
    // Ends a pass left paused by OnDisable, so that two tweens do not write to the same target.
    m_tween.Kill();
    if (!m_target || m_localPoses.size() < 2) {
        Engine::Log::Warning("AutoMoveGameObject - " + gameObject().name() + " needs a target and two poses");
        return;
    }
    Engine::Ref<Engine::GameObject> target(&m_target->gameObject());
    Engine::Ref<Engine::UI::RectTransform> ui(target->GetComponent<Engine::UI::RectTransform>());
    auto read = [target, ui] {
        if (ui)
            return glm::vec3(ui->anchoredPosition, 0.0f);
        return target ? target->transform().localPosition() : glm::vec3(0.0f);
    };
    auto write = [target, ui](glm::vec3 pose) {
        if (ui)
            ui->anchoredPosition = glm::vec2(pose);
        else if (target)
            target->transform().SetLocalPosition(pose);
    };
    // Comes before the tween is made, so the target already rests on the first pose during the
    // delay and the glide starts from there.
    write(m_localPoses[0]);
    m_tween = Engine::Tween::To(read, write, m_localPoses[1], m_duration)
                  .SetDelay(m_delay)
                  .SetEase(m_ease)
                  .OnComplete([this] {
                      m_tween = Engine::Tween(); // this pass is over; the next one starts afresh
                      StartTween();
                  })
                  .SetTarget(*this);
}
