/*
 * Announces whose turn it is with a ribbon that sweeps across the screen and then switches itself
 * off. BuildLayout creates the ribbon and an animator with one sweep per side; ShowBanner
 * activates the object and starts a routine that fills in portrait, text and colour, then fires
 * the animation. The end of the clip raises an event that comes back through OnAnimationEvent and
 * deactivates the object, which ends the cycle.
 */
#include "screens/hud/BannerAnimator.h"

#include "content/ItemIconFactory.h"
#include "match/Level.h"
#include "match/GameManager.h"
#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "screens/hud/HudStyle.h"
#include "ui/UILayout.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace Zibbet::Scene::MainScene::UI {

using Engine::AnimatedProperty;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

constexpr const char* FINISHED_EVENT = "OnAnimationFinishedAE";
// Far enough out to hide the ribbon: centred at 1500 and 1000 wide, its near edge is at 1000, well
// beyond the 621 where half of the 1242-wide layout ends.
constexpr float OFF_SCREEN = 1500.0f;

// In from one side, a beat in the middle, out at the other side; the portrait pops as it lands.
Engine::AnimationClip Sweep(const char* name, float from) {
    Engine::AnimationClip clip{name, 1.55f, false};
    // With from = -1500 the ribbon arrives at 0 after 0.22 seconds, drifts on to 90 by 1.3 and
    // leaves at 1500 by 1.55. Negating from in the last two keys makes a positive start run the
    // mirror image.
    clip.Track("Ribbon", AnimatedProperty::Position,
               {{0.0f, {from, 0.0f, 0.0f}}, {0.22f, {0.0f, 0.0f, 0.0f}}, {1.3f, {-from * 0.06f, 0.0f, 0.0f}},
                {1.55f, {-from, 0.0f, 0.0f}}});
    clip.Track("Ribbon/Portrait", AnimatedProperty::Scale,
               {{0.0f, glm::vec3(0.6f)}, {0.22f, glm::vec3(0.6f)}, {0.34f, glm::vec3(1.15f)}, {0.44f, glm::vec3(1.0f)}});
    // Raised with the final position key, once the ribbon is out of view; without it the object
    // would stay active.
    clip.Event(1.55f, FINISHED_EVENT);
    return clip;
}

} // namespace

std::string BannerAnimator::TurnText(bool isPlayerTurn, const std::string& opponentName) {
    if (isPlayerTurn)
        return "YOUR TURN";
    std::string name = opponentName;
    // toupper needs a value in the range of unsigned char, so a negative char may not be passed to
    // it directly. "Mia" ends up as "MIA'S TURN".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name + "'S TURN";
}

void BannerAnimator::BuildLayout(UILayout& layout) {
    layout.Place({0.5f, 0.71f}, {0.0f, 0.0f}, {1242.0f, 300.0f}); // under the blocks, over the pop-ups
    layout.object().AddComponent<Engine::UI::CanvasGroup>().blocksRaycasts = false;
    UILayout ribbon = layout.Child("Ribbon");
    ribbon.Place({0.5f, 0.5f}, {-OFF_SCREEN, 0.0f}, {1000.0f, 230.0f});
    m_ribbon = &ribbon.AsPanel(HudStyle::PLAYER, 115.0f);
    m_ribbon->raycastTarget = false;
    UILayout rim = ribbon.Child("Rim");
    rim.Fill(-10.0f);
    auto& frame = rim.object().AddComponent<Engine::UI::Image>();
    frame.sprite = Engine::UI::ProceduralSprites::RoundedFrame(125, 12);
    frame.type = Engine::UI::Image::Type::Sliced;
    frame.color = HudStyle::WHITE;
    frame.raycastTarget = false;

    UILayout portrait = ribbon.Child("Portrait");
    portrait.Place({0.0f, 0.5f}, {150.0f, 0.0f}, {260.0f, 260.0f});
    portrait.rect().pivot = glm::vec2(0.5f); // centred on its point, so it pops in place
    portrait.Panel("Ring", HudStyle::WHITE, 56.0f).raycastTarget = false;
    UILayout face = portrait.Child("Face");
    face.Fill(14.0f);
    auto& faceImage = face.object().AddComponent<Engine::UI::Image>();
    faceImage.preserveAspect = true;
    faceImage.raycastTarget = false;
    m_characterImgs.push_back(&faceImage);

    UILayout label = ribbon.Child("Text");
    label.Fill(glm::vec4(330.0f, 0.0f, 40.0f, 0.0f)); // clear of the portrait's ring, a long name included
    Engine::UI::Text& text = label.AsLabel("YOUR TURN", TextStyle::Title, HudStyle::WHITE);
    HudStyle::SetFontSize(text, 110.0f);
    text.wrap = false;
    text.shadow = true;
    text.shadowColor = {0.0f, 0.0f, 0.0f, 0.35f};
    text.shadowOffset = {0.0f, -8.0f};
    m_text = &text;

    auto& animator = layout.object().AddComponent<Engine::Animator>();
    animator.AddState("Hidden", Engine::AnimationClip{"Hidden", 0.0f, false});
    animator.AddState("PlayerTurn", Sweep("PlayerTurn", -OFF_SCREEN));
    animator.AddState("OpponentTurn", Sweep("OpponentTurn", OFF_SCREEN));
    // One trigger serves both sweeps and the bool "player" picks between them, so it has to be set
    // before the trigger.
    animator.AddTransition("Play", "PlayerTurn", 0.0f, "player", true);
    animator.AddTransition("Play", "OpponentTurn", 0.0f, "player", false);
    m_animator = &animator;
    layout.object().SetActive(false);
}

void BannerAnimator::Awake() {
    // BuildLayout must have run before this; with no animator there is no subscription, and the
    // finishing event would not reach the code that hides the banner.
    if (m_animator)
        m_animationEvents = m_animator->onAnimationEvent.Add([this](const Engine::AnimationEventKey& key) { OnAnimationEvent(key); });
}

void BannerAnimator::ShowBanner(bool isPlayerTurn) {
    // A call while a banner is showing is dropped, not queued.
    if (isShowing())
        return;
    gameObject().SetActive(true);
    StartRoutine(ShowBannerCR(isPlayerTurn));
}

Engine::Routine BannerAnimator::ShowBannerCR(bool isPlayerTurn) {
    if (m_animator) {
        m_animator->Rebind();
        m_animator->SetBool("player", isPlayerTurn);
    }
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->CurrentLevel() : nullptr;
    UnlockableContentPtr character;
    if (isPlayerTurn) {
        const auto& characters = ApplicationManager::assets().unlockableCharacterScriptableArray;
        // A negative selection counts as 0, and one past the end leaves character null.
        const auto selected = static_cast<std::size_t>(std::max(0, ApplicationManager::datas().selectedCharacter()));
        if (selected < characters.size())
            character = characters[selected];
    } else if (level) {
        character = level->OpponentCharacter();
    }
    // A null character gives a null portrait, which clears the previous turn's picture rather than
    // leaving it up.
    const auto portrait = character ? ItemIconFactory::Icon(*character, 256) : nullptr;
    for (auto& image : m_characterImgs)
        if (image)
            image->sprite = portrait;
    if (m_text)
        m_text->text = TurnText(isPlayerTurn, level ? level->OpponentName() : "");
    if (m_ribbon)
        m_ribbon->color = isPlayerTurn ? HudStyle::PLAYER : HudStyle::OPPONENT;
    // Portrait, text, colour and the player flag are all set a frame ahead of the trigger.
    co_await Engine::NextFrame();
    if (m_animator)
        m_animator->SetTrigger("Play");
}

void BannerAnimator::OnAnimationFinishedAE() { gameObject().SetActive(false); }

void BannerAnimator::OnAnimationEvent(const Engine::AnimationEventKey& key) {
    if (key.function == FINISHED_EVENT)
        OnAnimationFinishedAE();
}

} // namespace Zibbet::Scene::MainScene::UI
