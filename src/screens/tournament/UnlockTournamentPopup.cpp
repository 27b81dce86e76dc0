/*
 * Builds and runs the card that announces a newly opened tournament. Both versions of the text and
 * emblem are built up front, and Init picks which one shows and restarts the star burst. OK and
 * the back key meet in OnClickOkBtn, which raises the click blocker and wakes the animator; the
 * closing clip's final event comes back through OnAnimationEvent to onClosePopupAction. The layout
 * has to be built before Awake, which uses the button and the animator created there.
 */
#include "screens/tournament/UnlockTournamentPopup.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"
#include "util/UIParticles.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Engine::AnimatedProperty;
using Engine::UI::ProceduralSprites;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// The emblem of each announcement: a gold star for the national tournament, a globe for the world.
void Emblem(UILayout& content, bool world, const Zibbet::UI::UIStyle& style) {
    UILayout emblem = content.Child("Emblem");
    emblem.Place({0.5f, 1.0f}, {0.0f, -220.0f}, glm::vec2(300.0f));
    auto& disc = emblem.object().AddComponent<Engine::UI::Image>();
    disc.sprite = world ? ProceduralSprites::Circle(300) : ProceduralSprites::Star(300, 0.5f);
    disc.color = world ? glm::vec4(0.25f, 0.55f, 0.9f, 1.0f) : style.coin;
    disc.raycastTarget = false;
    if (!world)
        return;
    // Continents as a few green blobs, cut by the globe's edge.
    emblem.object().AddComponent<Engine::UI::Mask>().showMaskGraphic = true;
    // x and y are a blob's offset from the globe's middle, z its width and height. The last one
    // sits about 127 units out and reaches 35 further, to 162, past the globe's radius of 150, so
    // the mask trims it; the other three stay inside.
    const glm::vec3 lands[] = {{-70, 50, 120}, {60, 80, 90}, {40, -60, 110}, {-90, -90, 70}};
    for (int i = 0; i < 4; ++i) {
        UILayout land = emblem.Child("Land" + std::to_string(i));
        land.Place({0.5f, 0.5f}, {lands[i].x, lands[i].y}, glm::vec2(lands[i].z));
        auto& blob = land.object().AddComponent<Engine::UI::Image>();
        blob.sprite = ProceduralSprites::Circle(128);
        blob.color = {0.32f, 0.72f, 0.36f, 1.0f};
        blob.raycastTarget = false;
    }
}

void Content(UILayout& card, Engine::Ref<Engine::GameObject>& slot, bool world) {
    const auto& style = card.style();
    UILayout content = card.Child(world ? "World" : "National");
    content.Fill();
    UILayout title = content.Child("Title");
    title.Place({0.5f, 1.0f}, {0.0f, -70.0f}, {880.0f, 150.0f});
    title.rect().pivot = {0.5f, 1.0f};
    title.AsLabel(world ? "WORLD TOURNAMENT UNLOCKED!" : "TOURNAMENT UNLOCKED!", TextStyle::Title, style.darkText);
    Emblem(content, world, style);
    UILayout message = content.Child("Message");
    message.Place({0.5f, 1.0f}, {0.0f, -520.0f}, {840.0f, 220.0f});
    message.rect().pivot = {0.5f, 1.0f};
    message.AsLabel(world ? "The world is waiting: take on every nation of the world map and win their prizes."
                          : "Take on the federations of the national map, one match at a time, and win their prizes.",
                    TextStyle::Body, style.mutedText);
    slot = &content.object();
}

// The event sits at 0.3 s, the moment the alpha reaches zero, so a listener that removes the popup
// does so when nothing of it is visible any more.
Engine::AnimationClip CloseClip() {
    Engine::AnimationClip clip{"Close", 0.3f, false};
    clip.Track("", AnimatedProperty::Alpha, {{0.0f, glm::vec3(1.0f)}, {0.3f, glm::vec3(0.0f)}});
    clip.Track("", AnimatedProperty::Scale, {{0.0f, glm::vec3(1.0f)}, {0.1f, glm::vec3(1.04f)}, {0.3f, glm::vec3(0.8f)}});
    clip.Event(0.3f, UnlockTournamentPopup::CLOSE_EVENT);
    return clip;
}

} // namespace

void UnlockTournamentPopup::BuildLayout(UILayout& layout) {
    auto card = layout.Dialog({980.0f, 1180.0f});
    Content(card, m_contentGOs[0], false);
    Content(card, m_contentGOs[1], true);
    UILayout sparks = card.Child("OpenPS");
    sparks.Place({0.5f, 1.0f}, {0.0f, -300.0f}, {300.0f, 160.0f});
    m_openPS = &sparks.object().AddComponent<Zibbet::UIParticles>();
    m_openPS->m_sprite = ProceduralSprites::Star(48);
    m_openPS->m_color = layout.style().coin;
    // With a rate of zero the stars come only from this burst, which Play sets off in Init.
    m_openPS->m_burst = 45;
    m_openPS->m_rate = 0.0f;
    UILayout ok = card.Child("UnlockTournament_OkBtn");
    ok.Place({0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, layout.style().buttonHeight});
    m_okBtn = &ok.AsButton("LET'S GO", Zibbet::UI::ButtonStyle::Primary);

    // The image has zero alpha: it is there to catch clicks while the card closes, not to be seen.
    UILayout blocker = layout.Child("BlockClick");
    blocker.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.0f);
    blocker.object().SetActive(false);
    m_blockClickGO = &blocker.object();

    // Only the closing plays through the animator; the opening is the popup's pop-in, so the
    // animator sleeps until OK.
    auto& animator = layout.object().AddComponent<Engine::Animator>();
    animator.AddState("Shown", Engine::AnimationClip{"Shown", 0.0f, false});
    animator.AddState("Close", CloseClip());
    animator.AddTransition("Close", "Close", 0.0f);
    animator.SetEnabled(false);
    m_animator = &animator;
}

void UnlockTournamentPopup::Awake() {
    AClosablePopup::Awake();
    m_okBtn->onClick.Add(this, &UnlockTournamentPopup::OnClickOkBtn);
    m_animationEvents = m_animator->onAnimationEvent.Add([this](const Engine::AnimationEventKey& key) { OnAnimationEvent(key); });
}

void UnlockTournamentPopup::OnEnable() {
    AClosablePopup::OnEnable();
    // OnClickOkBtn leaves the blocker on; without this reset the next showing would ignore OK and
    // back.
    m_blockClickGO->SetActive(false);
}

void UnlockTournamentPopup::OnDisable() {
    // Here the animator is woken only by OK, so a popup hidden in another way has no pose to
    // restore.
    if (m_animator && m_animator->enabled()) {
        m_animator->Rebind(); // back to the shown pose for the next time
        m_animator->SetEnabled(false);
    }
    AClosablePopup::OnDisable();
}

// Has to be called for the card to make sense: BuildLayout leaves both contents active, and this
// is where one of them is switched off.
void UnlockTournamentPopup::Init(bool isInternational) {
    m_isInternational = isInternational;
    m_contentGOs[0]->SetActive(!isInternational);
    m_contentGOs[1]->SetActive(isInternational);
    m_openPS->Stop(true);
    m_openPS->Play();
}

// The blocker doubles as the mark that closing has begun. Back arrives here without a click the
// blocker could catch, so this check is what keeps a second press from setting the trigger again.
void UnlockTournamentPopup::OnClickOkBtn() {
    if (m_blockClickGO->activeSelf())
        return;
    m_blockClickGO->SetActive(true);
    m_animator->SetEnabled(true);
    m_animator->SetTrigger("Close");
}

// Returning true would let AUIManager::Back close the popup at once and cut off the animation;
// false leaves it open until the closing event.
bool UnlockTournamentPopup::OnBackKey() {
    OnClickOkBtn();
    return false;
}

void UnlockTournamentPopup::OnCloseAE() { onClosePopupAction.Invoke(); }

void UnlockTournamentPopup::OnAnimationEvent(const Engine::AnimationEventKey& key) {
    if (key.function == CLOSE_EVENT)
        OnCloseAE();
}

} // namespace Zibbet::Scene::MainScene::UI
