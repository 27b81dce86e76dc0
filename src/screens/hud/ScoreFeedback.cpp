/*
 * Makes a score pop-up, plays it once and destroys it. RegisterTemplate gives the world a builder
 * that runs BuildLayout on a new root; one of the Show methods then picks the pill and label and
 * starts Animate, whose sequence ends by destroying the object. LateUpdate moves the root to the
 * projected scene point while the animation moves only the inner container, so the two movements
 * add up instead of overwriting each other. Leave swaps the running sequence for a short fade with
 * the same end.
 */
#include "screens/hud/ScoreFeedback.h"

#include "screens/hud/HudStyle.h"
#include "ui/UILayout.h"
#include "ui/UITweens.h"

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::UI::RectTransform;
using Engine::UI::Text;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;
using Zibbet::UI::UITweens;

void ScoreFeedback::RegisterTemplate(const UILayout& layout) {
    auto& world = Engine::World::Current();
    // The builder runs later, when the layout passed in may be gone, so it captures a pointer to
    // the style alone. That style has to outlive the template.
    if (!world.HasTemplate(TEMPLATE))
        world.RegisterTemplate(TEMPLATE, [style = &layout.style()](Engine::GameObject& root) {
            UILayout popUp(root, *style);
            BuildLayout(popUp);
        });
}

void ScoreFeedback::BuildLayout(UILayout& layout) {
    RectTransform& root = layout.rect();
    // LateUpdate sets a position counted from the parent's bottom left corner; any other anchor
    // would shift the pop-up away from its point.
    root.anchorMin = root.anchorMax = glm::vec2(0.0f); // placed in screen units from the bottom left
    root.pivot = {0.5f, 0.0f};
    root.sizeDelta = {300.0f, 170.0f};
    auto& feedback = layout.object().AddComponent<ScoreFeedback>();
    // With the curve below, 0.875 of the rise is done halfway through, which is about 149 of the
    // 170 units.
    feedback.m_yMove = 170.0f;
    // Quick rise that settles: the pop-up lifts off the bag, then hangs over it.
    feedback.m_yCurve = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); };

    UILayout container = layout.Child("Container");
    feedback.m_container = &container.rect();
    feedback.m_canvasGroup = &container.object().AddComponent<Engine::UI::CanvasGroup>();
    feedback.m_canvasGroup->blocksRaycasts = false;
    // The fills, the names and m_typeGOs share one index, which the Show methods rely on as well.
    const glm::vec4 fills[3] = {HudStyle::PLAYER, HudStyle::OPPONENT, HudStyle::MISS};
    const char* names[3] = {"PlayerStyle", "OpponentStyle", "MissStyle"};
    for (int i = 0; i < 3; ++i) {
        UILayout style = container.Child(names[i]);
        // A white rim around the coloured pill keeps it readable on grass, sand and snow alike.
        style.Panel("Rim", HudStyle::WHITE, 80.0f).raycastTarget = false;
        UILayout fill = style.Child("Fill");
        fill.Fill(12.0f);
        fill.AsPanel(fills[i], 70.0f).raycastTarget = false;
        feedback.m_typeGOs[static_cast<std::size_t>(i)] = &style.object();
    }
    for (int i = 0; i < 2; ++i) {
        Text& label = container.Label(i == 0 ? "PlayerScore" : "OpponentScore", "+0", TextStyle::Title, HudStyle::WHITE);
        HudStyle::SetFontSize(label, 110.0f);
        label.outline = true;
        label.outlineColor = HudStyle::INK;
        label.outlineWidth = 5.0f;
        feedback.m_scoreTMPs[static_cast<std::size_t>(i)] = &label;
    }
}

// Places the pop-up at once instead of leaving it at its old position until the next LateUpdate.
void ScoreFeedback::FollowWorldPosition(const glm::vec3& position) {
    m_followsWorld = true;
    m_worldPosition = position;
    LateUpdate();
}

// Id 0 is side 0 and every other id side 1. A score of 3 from id 1 shows pill 1 with "+3" on label
// 1; a score of 0 shows the miss pill, with "+0" on the label of the side that threw.
void ScoreFeedback::ShowScoreFeedback(int score, int playerId) {
    const int side = playerId == 0 ? 0 : 1;
    for (int i = 0; i < 3; ++i)
        if (m_typeGOs[static_cast<std::size_t>(i)])
            m_typeGOs[static_cast<std::size_t>(i)]->SetActive(score > 0 ? i == side : i == 2);
    for (int i = 0; i < 2; ++i)
        if (Text* label = m_scoreTMPs[static_cast<std::size_t>(i)].get()) {
            label->gameObject().SetActive(i == side);
            if (i == side)
                label->text = "+" + std::to_string(score);
        }
    Animate(1.0f, 1.5f);
}

void ScoreFeedback::ShowBonusMoneyFeedback(int score) {
    for (int i = 0; i < 3; ++i)
        if (m_typeGOs[static_cast<std::size_t>(i)])
            m_typeGOs[static_cast<std::size_t>(i)]->SetActive(i == 0);
    if (Text* label = m_scoreTMPs[0].get()) {
        label->gameObject().SetActive(true);
        label->text = "+" + std::to_string(score);
    }
    if (Text* other = m_scoreTMPs[1].get())
        other->gameObject().SetActive(false);
    // An amount of 30 still pops up at 0.7, and 31 at 1.1. The fade starts half a second sooner
    // than for a throw.
    Animate(score <= 30 ? 0.7f : 1.1f, 1.0f);
}

double ScoreFeedback::age() const { return Engine::Time::time() - m_shownAt; }

void ScoreFeedback::Leave() {
    if (m_leaving || !m_canvasGroup)
        return;
    m_leaving = true;
    // Without this the old sequence would keep its own fade and its own Destroy running beside the
    // new ones.
    m_sequence.Kill();
    m_sequence = Engine::Sequence::Create()
                     .Append(UITweens::Alpha(*m_canvasGroup, 0.0f, 0.2f).SetEase(Engine::Ease::Linear))
                     .AppendCallback([this] { Engine::Destroy(gameObject()); })
                     .SetTarget(*this);
}

void ScoreFeedback::Animate(float scale, float fadeDelay) {
    if (!m_container || !m_canvasGroup)
        return;
    m_shownAt = Engine::Time::time();
    m_leaving = false;
    m_sequence.Kill();
    m_container->scale = glm::vec2(0.0f);
    m_container->anchoredPosition = glm::vec2(0.0f);
    m_canvasGroup->alpha = 1.0f;
    Engine::Tween rise = UITweens::AnchoredY(*m_container, m_yMove, 1.0f);
    if (m_yCurve)
        rise.SetEase(m_yCurve);
    // The parts overlap: with a delay of 1.5 the scaling takes 0 to 0.3 s, the rise 0 to 1 s and
    // the fade 1.5 to 2 s. The callback is added last because it destroys what they animate.
    m_sequence = Engine::Sequence::Create()
                     .Append(UITweens::Scale(*m_container, scale, 0.3f))
                     .Insert(0.0f, rise)
                     .Insert(fadeDelay, UITweens::Alpha(*m_canvasGroup, 0.0f, 0.5f).SetEase(Engine::Ease::Linear))
                     .AppendCallback([this] { Engine::Destroy(gameObject()); })
                     .SetTarget(*this);
}

void ScoreFeedback::LateUpdate() {
    if (!m_followsWorld)
        return;
    Engine::Camera* camera = Engine::Camera::main();
    auto* rect = GetComponent<RectTransform>();
    RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!camera || !rect || !parent)
        return;
    const float aspect = Engine::Screen::height() > 0
                             ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height())
                             : 1.0f;
    const glm::vec4 clip = camera->ProjectionMatrix(aspect) * camera->ViewMatrix() * glm::vec4(m_worldPosition, 1.0f);
    // Dividing by a w of 0 is undefined, and a negative w would mirror a point behind the camera
    // onto the screen.
    if (clip.w <= 0.0f) {
        rect->anchoredPosition = glm::vec2(-10000.0f); // behind the camera: out of sight
        return;
    }
    // Maps -1..1 to 0..1, then to the parent's units: a point in the centre gives 0.5, or 540 on a
    // parent 1080 wide.
    const glm::vec2 viewport = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
    rect->anchoredPosition = viewport * parent->size();
}

} // namespace Zibbet::Scene::MainScene::UI
