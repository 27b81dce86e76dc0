#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace Zibbet {

// The full-screen fade between match phases: FadeIn covers the screen, FadeOut uncovers it, each over
// the configured fade duration. onFadeInFinishedAction is one-shot (emptied after each cover);
// onFadeOutFinishedAction stays. The match HUD's effects manager drives the same calls.
class ScreenFader : public Engine::Component {
public:
    static ScreenFader* Instance() { return s_instance; }

    static inline Engine::Event<> onFadeInFinishedAction;
    static inline Engine::Event<> onFadeOutFinishedAction;

    float duration = 0.5f;
    glm::vec4 uncoveredColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 coveredColor{0.0f, 0.0f, 0.0f, 1.0f};

    void FadeIn();
    void FadeOut();

    // What a renderer draws over the scene; the image is hidden while fully uncovered.
    glm::vec4 color() const { return glm::mix(uncoveredColor, coveredColor, m_cover); }
    bool imageVisible() const { return m_visible; }
    float cover() const { return m_cover; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Direction { None, Covering, Uncovering };

    float m_cover = 0.0f; // 0 uncovered, 1 covered
    bool m_visible = false;
    Direction m_direction = Direction::None;
    static inline ScreenFader* s_instance = nullptr;
};

} // namespace Zibbet
