#pragma once

#include "content/UnlockableContentScriptable.h"
#include "core/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace Engine {
class ParticleSystem;
}
namespace Engine::UI {
class Image;
}

namespace Zibbet {

// The match's screen fades and particle effects. FadeIn covers the screen, FadeOut uncovers it,
// each over the configured fade duration. onFadeInFinishedAction serves one cover: every handler
// registered before the cover ends is called at its end, then the list is emptied.
// onFadeOutFinishedAction stays.
class FXManager : public Singleton<FXManager> {
public:
    static inline Engine::Event<> onFadeInFinishedAction;
    static inline Engine::Event<> onFadeOutFinishedAction;

    // Authored. The dust object lends its rotation to bag effects; the others are templates, but
    // for the money particles, which play in place.
    Engine::Ref<Engine::GameObject> m_dustParticles;
    std::string m_cornholeParticles;
    std::string m_winParticles;
    std::string m_moneyShowerParticles;
    Engine::Ref<Engine::ParticleSystem> m_moneyPS;
    Engine::Ref<Engine::UI::Image> m_fadeImg;
    std::array<glm::vec4, 2> m_fadeColors{glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)};

    // The scene's effects manager: its fade over every screen, the money particles in front of the
    // main camera (when there is one) and the templates of its effects.
    static FXManager& Build();

    void FadeIn();
    void FadeOut();
    void PlayMoney(bool isRewarded);
    void PlayBagFx(const UnlockableContentScriptable* contentFx, const glm::vec3& position);
    void PlayCornhole(const glm::vec3& position);
    void PlayWinParticles();

    // 0 uncovered, 1 covered, and the colour the fade image has for it.
    float cover() const { return m_cover; }
    glm::vec4 color() const { return glm::mix(m_fadeColors[0], m_fadeColors[1], m_cover); }
    bool imageVisible() const { return m_visible; }

    void Awake() override;
    void Update() override;

private:
    enum class Direction { None, Covering, Uncovering };

    void ShowCover();
    Engine::GameObject* Spawn(const std::string& templateName, Engine::Transform* parent = nullptr);

    float m_cover = 0.0f;
    float m_duration = 0.5f;
    bool m_visible = false;
    Direction m_direction = Direction::None;
};

} // namespace Zibbet
