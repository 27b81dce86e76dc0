#include "match/ScreenFader.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Zibbet {

void ScreenFader::Awake() {
    if (!s_instance)
        s_instance = this;
}

void ScreenFader::OnDestroy() {
    if (s_instance == this)
        s_instance = nullptr;
}

void ScreenFader::FadeIn() {
    m_visible = true;
    m_direction = Direction::Covering;
}

void ScreenFader::FadeOut() { m_direction = Direction::Uncovering; }

void ScreenFader::Update() {
    if (m_direction == Direction::None)
        return;
    const float step = duration > 0.0f ? Engine::Time::deltaTime() / duration : 1.0f;
    if (m_direction == Direction::Covering) {
        m_cover = std::min(1.0f, m_cover + step);
        if (m_cover >= 1.0f) {
            m_direction = Direction::None;
            // One registration serves one fade: take the listeners before calling them, so a
            // listener that registers for the next fade is kept.
            Engine::Event<> finished = std::move(onFadeInFinishedAction);
            onFadeInFinishedAction = Engine::Event<>();
            finished.Invoke();
        }
    } else {
        m_cover = std::max(0.0f, m_cover - step);
        if (m_cover <= 0.0f) {
            m_direction = Direction::None;
            m_visible = false;
            onFadeOutFinishedAction.Invoke();
        }
    }
}

} // namespace Zibbet
