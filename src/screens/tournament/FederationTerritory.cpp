/*
 * Builds one federation's tile and plays its states through an Animator: resting, pulsing while
 * selected, a pop when its status is set and a short flash when a draw passes over it. BuildLayout
 * has to run first; until then the other methods do nothing or return defaults. Selection lives in
 * the animator's own flag rather than in a field, and Update uses that flag to bring the pulse
 * back after a pop or flash.
 */
#include "screens/tournament/FederationTerritory.h"

#include "screens/FederationFlags.h"

#include "content/FederationInfo.h"
#include "ui/UILayout.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// Names both a bool and a trigger: the bool holds the selection, the trigger asks the animator to
// act on it.
constexpr const char* SELECTED = "selected";
const glm::vec4 TILE{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 BEATEN_TILE{0.80f, 0.93f, 0.82f, 1.0f};
const glm::vec4 TICK{0.18f, 0.66f, 0.32f, 1.0f};
const glm::vec4 HIGHLIGHT{1.0f, 0.80f, 0.12f, 1.0f};

AnimationClip Selected() {
    AnimationClip clip{"Selected", 0.9f, true};
    // The first and last keys are equal, so the loop has no jump. The body peaks at 1.22 halfway,
    // just as the rim is dimmest at 0.6. Track paths must match the child names given in
    // BuildLayout.
    clip.Track("Body", AnimatedProperty::Scale, {{0.0f, glm::vec3(1.08f)}, {0.45f, glm::vec3(1.22f)}, {0.9f, glm::vec3(1.08f)}});
    clip.Track("Body/Highlight", AnimatedProperty::Alpha, {{0.0f, glm::vec3(1.0f)}, {0.45f, glm::vec3(0.6f)}, {0.9f, glm::vec3(1.0f)}});
    return clip;
}

AnimationClip Set() {
    AnimationClip clip{"Set", 0.3f, false};
    // Grows from 0.6, overshoots to 1.12 at 0.18 seconds and settles at the normal size.
    clip.Track("Body", AnimatedProperty::Scale, {{0.0f, glm::vec3(0.6f)}, {0.18f, glm::vec3(1.12f)}, {0.3f, glm::vec3(1.0f)}});
    return clip;
}

AnimationClip Tick() {
    AnimationClip clip{"Tick", 0.22f, false};
    // Ends at scale 1 with the rim at alpha 0, the same look the tile is built with, so returning
    // to Idle shows no step.
    clip.Track("Body", AnimatedProperty::Scale, {{0.0f, glm::vec3(1.0f)}, {0.06f, glm::vec3(1.3f)}, {0.22f, glm::vec3(1.0f)}});
    clip.Track("Body/Highlight", AnimatedProperty::Alpha, {{0.0f, glm::vec3(1.0f)}, {0.22f, glm::vec3(0.0f)}});
    return clip;
}

} // namespace

void FederationTerritory::BuildLayout(UILayout& layout, const FederationInfo& info, float size) {
    // The clips scale Body and leave this outer rect alone, so AnchoredPos stays steady during a
    // pulse.
    m_rect = &layout.rect();
    UILayout body = layout.Child("Body");
    body.Place({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size));
    body.rect().pivot = glm::vec2(0.5f); // pops and pulses in place

    // The gold rim of the drawn or passing tile, under the tile itself.
    UILayout highlight = body.Child("Highlight");
    highlight.Fill(-size * 0.09f);
    highlight.AsPanel(HIGHLIGHT, size * 0.26f).raycastTarget = false;
    auto& glow = highlight.object().AddComponent<Engine::UI::CanvasGroup>();
    // The rim starts invisible; only the Selected and Tick clips bring it up.
    glow.alpha = 0.0f;
    glow.blocksRaycasts = false;

    m_tileImage = &body.AsPanel(TILE, size * 0.2f);
    m_tileImage->raycastTarget = false;
    UILayout flag = body.Child("Flag");
    // Measures scale with the tile. At size 100 the flag is 72 by 48 and ends 58 units below the
    // top, while the name box starts at 60, leaving a gap of 2.
    flag.Place({0.5f, 1.0f}, {0.0f, -size * 0.1f}, {size * 0.72f, size * 0.48f});
    flag.rect().pivot = {0.5f, 1.0f};
    auto& image = flag.object().AddComponent<Engine::UI::Image>();
    image.sprite = FederationFlags::MiniSprite(info);
    image.raycastTarget = false;
    m_flagGO = &flag.object();

    UILayout tick = body.Child("Tick");
    tick.Place({0.5f, 1.0f}, {0.0f, -size * 0.06f}, glm::vec2(size * 0.56f));
    tick.rect().pivot = {0.5f, 1.0f};
    auto& disc = tick.object().AddComponent<Engine::UI::Image>();
    disc.sprite = Engine::UI::ProceduralSprites::Circle(96);
    disc.color = TICK;
    disc.raycastTarget = false;
    Engine::UI::Text& mark = tick.Child("Mark").Fill().AsLabel("\u2713", TextStyle::Title, glm::vec4(1.0f));
    mark.fontSize = mark.maxSize = static_cast<int>(size * 0.42f);
    // The tick takes the flag's place, so it starts hidden and SetStatus swaps the two.
    tick.object().SetActive(false);
    m_tickGO = &tick.object();

    UILayout name = body.Child("Name");
    name.Place({0.5f, 0.0f}, {0.0f, size * 0.04f}, {size, size * 0.36f});
    name.rect().pivot = {0.5f, 0.0f};
    Engine::UI::Text& label = name.AsLabel(info.shortName, TextStyle::Caption, layout.style().darkText);
    // The cast drops the fraction: size 110 gives 29.7, so 29. As this is also the maximum, best
    // fit can only shrink a long name on its single line.
    label.fontSize = label.maxSize = static_cast<int>(size * 0.27f);
    label.wrap = false;
    label.bestFit = true;

    auto& animator = layout.object().AddComponent<Engine::Animator>();
    animator.AddState("Idle", AnimationClip{"Idle", 0.0f, false});
    animator.AddState("Selected", Selected());
    // The last argument is the state that follows when the clip ends, which makes Set and Tick
    // one-shots.
    animator.AddState("Set", Set(), "Idle");
    animator.AddState("Tick", Tick(), "Idle");
    // One trigger serves both directions: the bool decides whether it leads to Selected or Idle,
    // with a 0.1 second blend.
    animator.AddTransition(SELECTED, "Selected", 0.1f, SELECTED, true);
    animator.AddTransition(SELECTED, "Idle", 0.1f, SELECTED, false);
    animator.AddTransition("Set", "Set", 0.0f);
    animator.AddTransition("Tick", "Tick", 0.0f);
    m_animator = &animator;
}

void FederationTerritory::SelectTerritory(bool isSelected) {
    if (!m_animator)
        return;
    // The bool must be set before the trigger, because the transitions read it to choose their
    // target.
    m_animator->SetBool(SELECTED, isSelected);
    m_animator->SetTrigger(SELECTED);
}

bool FederationTerritory::isSelected() const { return m_animator && m_animator->GetBool(SELECTED); }

void FederationTerritory::SetStatus(bool alreadyDone) {
    m_done = alreadyDone;
    if (m_flagGO)
        m_flagGO->SetActive(!alreadyDone);
    if (m_tickGO)
        m_tickGO->SetActive(alreadyDone);
    if (m_tileImage)
        m_tileImage->color = alreadyDone ? BEATEN_TILE : TILE;
    // The pop plays on each call, even when the status has not changed.
    if (m_animator)
        m_animator->SetTrigger("Set");
}

void FederationTerritory::TickFromRandom() {
    // Leaves the selection flag alone, so a passing flash does not make the tile count as drawn.
    if (m_animator)
        m_animator->SetTrigger("Tick");
}

glm::vec2 FederationTerritory::AnchoredPos() const { return m_rect ? m_rect->anchoredPosition : glm::vec2(0.0f); }

// A pop or a flash ends in the rest state; the drawn tile goes back to its pulse.
void FederationTerritory::Update() {
    // If SetStatus is called on a selected tile, Set runs for 0.3 seconds and falls back to Idle
    // with the flag still true; this then starts the pulse again.
    if (m_animator && m_animator->currentState() == "Idle" && isSelected())
        m_animator->SetTrigger(SELECTED);
}

// Clears the flag, so that Update does not restart the pulse when the tile is enabled again.
void FederationTerritory::OnDisable() { SelectTerritory(false); }

} // namespace Zibbet::Scene::MainScene::UI
