#pragma once

#include "content/UnlockableContentScriptable.h"
#include "core/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSignal.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
}
namespace Engine::UI {
class Image;
}

namespace Zibbet {

// The match's screen fades and particle effects. FadeIn covers the screen, FadeOut uncovers it,
// each over the configured fade duration. Each returns the fade asked for, which the asking routine
// awaits; the game's own hand-offs wait that way. onFadeInFinishedAction serves one cover for
// whoever follows every fade: every handler registered before the cover ends is called at its end,
// then the list is emptied. onFadeOutFinishedAction stays.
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

    // One cover (uncover) for a routine to wait for:
    //   Engine::RoutineSignal covered = fx.FadeIn();
    //   co_await covered;
    // It is fired once the screen is covered (uncovered); fades asked the same way while one runs
    // end with it. A fade the other way that takes over first fires it on the next frame, so its
    // waiter goes on and no later fade it did not ask for wakes it.
    Engine::RoutineSignal FadeIn();
    Engine::RoutineSignal FadeOut();
    // Covers the screen, then calls `covered` on `owner`, unless the owner was destroyed meanwhile.
    // The wait runs on the FX manager, which outlives its callers' own routines: a popup stops its
    // routines when it closes, a level when its end sequence begins.
    template <class Owner>
    void CoverThen(Owner& owner, void (Owner::*covered)()) {
        if (!isActiveAndEnabled()) {
            (owner.*covered)(); // no fade can run: the screen counts as covered at once
            return;
        }
        StartRoutine(CoverThenCR(Engine::Ref<Owner>(&owner), covered));
    }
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
    template <class Owner>
    Engine::Routine CoverThenCR(Engine::Ref<Owner> owner, void (Owner::*covered)()) {
        Engine::RoutineSignal fade = FadeIn();
        co_await fade;
        if (Owner* alive = owner.get())
            (alive->*covered)();
    }
    // Asks a fade one way: fades asked the other way that are still running are taken over.
    Engine::RoutineSignal Ask(Direction direction);
    static void FireAll(std::vector<Engine::RoutineSignal>& fades);
    Engine::GameObject* Spawn(const std::string& templateName, Engine::Transform* parent = nullptr);

    float m_cover = 0.0f;
    float m_duration = 0.5f;
    bool m_visible = false;
    Direction m_direction = Direction::None;
    std::vector<Engine::RoutineSignal> m_running; // asked in m_direction, not yet ended
    std::vector<Engine::RoutineSignal> m_takenOver; // fired on the next frame
};

} // namespace Zibbet
