/*
 * Shows a ringer score with a one-shot animation and confetti. Show sets the text and the glow,
 * then activates the object; OnEnable starts the clip and the particles, and the clip's final
 * event leads through OnAnimationEvent to OnAnimationFinishAE, which deactivates the object again.
 * GamePanel holds back the turn banner while isShowing is true. BuildLayout has to set the
 * animator before Awake can subscribe to it.
 */
#include "screens/hud/PerfectBanner.h"

#include "screens/hud/HudStyle.h"
#include "ui/UILayout.h"

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::AnimatedProperty;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// The clip raises this name and OnAnimationEvent compares against it; a mismatch would leave the
// banner active after its fade.
constexpr const char* FINISHED_EVENT = "OnAnimationFinishAE";

// Pops in past full size, wobbles, hangs, then swells a little as it fades.
Engine::AnimationClip ShowClip() {
    Engine::AnimationClip clip{"Show", 1.6f, false};
    clip.Track("", AnimatedProperty::Scale,
               {{0.0f, glm::vec3(0.0f)}, {0.18f, glm::vec3(1.25f)}, {0.3f, glm::vec3(1.0f)}, {1.25f, glm::vec3(1.0f)},
                {1.6f, glm::vec3(1.15f)}});
    clip.Track("", AnimatedProperty::Rotation,
               {{0.0f, {0.0f, 0.0f, -8.0f}}, {0.3f, {0.0f, 0.0f, 3.0f}}, {0.45f, {0.0f, 0.0f, 0.0f}}});
    clip.Track("", AnimatedProperty::Alpha, {{0.0f, glm::vec3(1.0f)}, {1.25f, glm::vec3(1.0f)}, {1.6f, glm::vec3(0.0f)}});
    // This path has to match the name of the child made in BuildLayout.
    clip.Track("Glow", AnimatedProperty::Rotation, {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.6f, {0.0f, 0.0f, 60.0f}}});
    clip.Track("Glow", AnimatedProperty::Scale,
               {{0.0f, glm::vec3(0.4f)}, {0.3f, glm::vec3(1.1f)}, {0.8f, glm::vec3(0.95f)}, {1.6f, glm::vec3(1.1f)}});
    // Sits at the clip's full length, the moment alpha reaches 0, so the object is switched off
    // only once it has faded. A longer clip means moving this event and the last keys together.
    clip.Event(1.6f, FINISHED_EVENT);
    return clip;
}

} // namespace

void PerfectBanner::BuildLayout(UILayout& layout) {
    layout.Place({0.5f, 0.62f}, {0.0f, 0.0f}, {1100.0f, 420.0f});
    layout.object().AddComponent<Engine::UI::CanvasGroup>().blocksRaycasts = false;
    UILayout glow = layout.Child("Glow");
    glow.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 820.0f});
    auto& star = glow.object().AddComponent<Engine::UI::Image>();
    star.sprite = Engine::UI::ProceduralSprites::Star(256, 0.62f);
    star.color = {1.0f, 0.93f, 0.45f, 0.55f};
    star.raycastTarget = false;
    m_additiveEffectGO = &glow.object();
    Engine::UI::Text& text = layout.Label("Text", "RINGER +3", TextStyle::Title, HudStyle::GOLD);
    HudStyle::SetFontSize(text, 190.0f);
    text.wrap = false;
    text.outline = true;
    text.outlineColor = HudStyle::GOLD_DARK;
    text.outlineWidth = 9.0f;
    text.shadow = true;
    text.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    text.shadowOffset = {0.0f, -14.0f};
    m_text = &text;
    auto& animator = layout.object().AddComponent<Engine::Animator>();
    animator.AddState("Show", ShowClip());
    // This trigger lets Show replay the clip on a banner that is already active.
    animator.AddTransition("Do", "Show", 0.0f);
    m_animator = &animator;
    layout.object().SetActive(false);
}

void PerfectBanner::Awake() {
    if (m_animator)
        m_animationEvents = m_animator->onAnimationEvent.Add([this](const Engine::AnimationEventKey& key) { OnAnimationEvent(key); });
}

void PerfectBanner::OnEnable() {
    if (m_animator)
        m_animator->Play("Show");
    RestartParticles();
}

void PerfectBanner::Show(int value) {
    // Only a 3 gets the glow; it is switched off for other values because the same object is
    // reused.
    if (m_additiveEffectGO)
        m_additiveEffectGO->SetActive(value == 3);
    if (m_text)
        m_text->text = "RINGER +" + std::to_string(value);
    // Activating an active object raises no OnEnable, so a second ringer during the first has to
    // restart the confetti and trigger the clip itself.
    if (isShowing()) {
        RestartParticles();
        if (m_animator)
            m_animator->SetTrigger("Do");
        return;
    }
    gameObject().SetActive(true);
}

void PerfectBanner::OnAnimationFinishAE() { gameObject().SetActive(false); }

void PerfectBanner::OnAnimationEvent(const Engine::AnimationEventKey& key) {
    if (key.function == FINISHED_EVENT)
        OnAnimationFinishAE();
}

// The confetti flies in front of the camera, over the board, whatever the camera looks at.
void PerfectBanner::RestartParticles() {
    // Built on first use and then reused. Without a main camera nothing is created and the banner
    // plays without confetti; the next call tries again. As a child of the camera and not of the
    // banner, the burst can go on after the banner is deactivated.
    if (!m_ps) {
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera)
            return;
        auto& object = Engine::GameObject::Create("RingerConfetti", &camera->transform());
        object.transform().SetLocalPosition({0.0f, 0.1f, 4.0f}); // level with the banner
        object.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        auto& ps = object.AddComponent<Engine::ParticleSystem>();
        // Emission waits for the Restart below, which also replays it on later calls.
        ps.playOnAwake = false;
        ps.duration = 0.5f;
        ps.bursts = {{0.0f, 70, 1, 0.01f}};
        ps.shape = Engine::ParticleShape::Cone;
        ps.coneAngle = 55.0f;
        ps.startSpeed = {2.5f, 4.5f};
        ps.startLifetime = {1.2f, 1.8f};
        ps.startSize = {0.05f, 0.09f};
        ps.startAngularSpeed = {-8.0f, 8.0f};
        ps.gravityModifier = 0.35f;
        ps.drag = 0.6f;
        ps.round = false;
        ps.endAlpha = 0.3f;
        ps.randomColors = {HudStyle::GOLD, HudStyle::PLAYER, HudStyle::OPPONENT, HudStyle::WHITE, {0.3f, 0.85f, 0.4f, 1.0f}};
        m_ps = &ps;
    }
    m_ps->Restart();
}

} // namespace Zibbet::Scene::MainScene::UI
