/*
 * Offers one prize item: the popup shows it, grants it on a claim, equips it if the tick is on,
 * then animates itself away. The opener calls Init after showing the popup, which stores the
 * item's type and index for UnlockItem to use later. A claim raises the click blocker, unlocks,
 * equips, plays the feedback and hands over to StartClosing, whose routine waits, runs the closing
 * tweens and ends in OnCloseAE. Two objects double as state: the blocker being active means clicks
 * are refused, and the tick being active means the item will be equipped. OnEnable resets what a
 * previous closing left behind, so the same popup can be shown again.
 */
#include "screens/endmatch/ItemUnlockPopup.h"

#include "content/ItemIconFactory.h"
#include "match/GameManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UICoinBurst.h"
#include "ui/UILayout.h"
#include "ui/UIPopIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

// At 24 degrees a second the glow needs 360 / 24 = 15 seconds for a full turn.
constexpr float GLOW_DEGREES_PER_SECOND = 24.0f;

// Stands in for the name of an item that has none: an unnamed FX item is shown as "THROW EFFECT".
// Any type without a case of its own reads "BAG".
const char* KindName(UnlockableContentType type) {
    switch (type) {
    case UnlockableContentType::BOARD: return "BOARD";
    case UnlockableContentType::CHARACTER: return "CHARACTER";
    case UnlockableContentType::FX: return "THROW EFFECT";
    default: return "BAG";
    }
}

} // namespace

// The blocker's active flag is the whole answer, so a popup built without a blocker accepts clicks
// at all times.
bool ItemUnlockPopup::CanClick() const { return !m_blockClickGO || !m_blockClickGO->activeSelf(); }

// Without a tick object the answer is false, so the item is unlocked but not equipped.
bool ItemUnlockPopup::AutoEquip() const { return m_tickAutoEquipGO && m_tickAutoEquipGO->activeSelf(); }

// ---------------------------------------------------------------------------- lifecycle

void ItemUnlockPopup::Awake() {
    AClosablePopup::Awake();
    Engine::World::Current().GetSystem<Engine::TweenSystem>(); // opened from clicks, where no system may be made
    if (m_autoEquipBtn)
        m_autoEquipBtn->onClick.Add(this, &ItemUnlockPopup::OnClickEquipBtn);
    if (m_claimVIPBtn)
        m_claimVIPBtn->onClick.Add(this, &ItemUnlockPopup::OnClickVIPClaimBtn);
}

// Mirrors Awake: both listeners are taken off the buttons before the base class tears down, so
// neither button keeps a callback into a destroyed popup.
void ItemUnlockPopup::OnDestroy() {
    if (m_autoEquipBtn)
        m_autoEquipBtn->onClick.Remove(this, &ItemUnlockPopup::OnClickEquipBtn);
    if (m_claimVIPBtn)
        m_claimVIPBtn->onClick.Remove(this, &ItemUnlockPopup::OnClickVIPClaimBtn);
    AClosablePopup::OnDestroy();
}

void ItemUnlockPopup::OnEnable() {
    AClosablePopup::OnEnable();
    // StartClosing returns at once while this flag is set, so a popup shown a second time could
    // not close without this reset.
    m_closing = false;
    // The tweens are killed before the scale and alpha are restored; one still running would go on
    // writing its own values over the 1.0 set below.
    m_closeScaleTween.Kill();
    m_closeFadeTween.Kill();
    if (m_card)
        m_card->scale = glm::vec2(1.0f);
    if (m_group)
        m_group->alpha = 1.0f;
    if (m_blockClickGO)
        m_blockClickGO->SetActive(false);
    // Each showing starts with equipping turned on, but only where there is a button to turn it
    // off again.
    if (m_autoEquipBtn && m_tickAutoEquipGO)
        m_tickAutoEquipGO->SetActive(true);
    if (m_particleSystem)
        m_particleSystem->Play();
    if (m_claimVIPBtn)
        m_claimVIPBtn->SetText(CLAIM_TEXT);
}

void ItemUnlockPopup::Update() {
    if (m_glow) {
        // Unscaled time keeps the glow turning even when the game's time scale is zero.
        auto& glow = m_glow->rectTransform();
        glow.rotation -= GLOW_DEGREES_PER_SECOND * Engine::Time::unscaledDeltaTime();
    }
}

// ---------------------------------------------------------------------------- the prize

void ItemUnlockPopup::Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) {
    m_uiManager = uiManager;
    // Name 0 is for the tournament and name 1 for the mission; for another claim type the button
    // keeps the name it has.
    if (type == ClaimType::Tournament || type == ClaimType::Mission)
        SetAutoEquipButtonName(m_autoEquipBtnNames[type == ClaimType::Tournament ? 0 : 1]);
    // An earlier showing without an item may have hidden the claim button. This has to run before
    // ShowContent, which hides it again when there is no content.
    if (m_claimVIPBtn)
        m_claimVIPBtn->gameObject().SetActive(true);
    m_claimType = type;
    ShowContent(content, type == ClaimType::Tournament ? "TOURNAMENT PRIZE" : "MISSION REWARD");
}

void ItemUnlockPopup::ShowContent(const UnlockableContentScriptable* content, const std::string& subtitle) {
    if (m_subtitle)
        m_subtitle->text = subtitle;
    if (!content) {
        // Nothing to grant: the claim would give nothing, so only closing is left.
        Engine::Log::Warning("ItemUnlockPopup - no item to offer");
        // A negative index is the mark for "no item": UnlockItem tests for it and closes without
        // granting.
        m_unlockableContentId = -1;
        if (m_claimVIPBtn)
            m_claimVIPBtn->gameObject().SetActive(false);
        return;
    }
    // The index and the type are stored as a pair, since both the unlocking and the equipping pass
    // the two together.
    m_unlockableContentId = GameManager::GetContentIndex(content);
    m_unlockItemType = content->contentType;
    if (m_icon)
        m_icon->sprite = ItemIconFactory::Icon(*content, 256);
    if (m_itemName)
        m_itemName->text = content->name.empty() ? KindName(content->contentType) : content->name;
}

void ItemUnlockPopup::SetAutoEquipButtonName(const std::string& name) {
    if (m_autoEquipBtn)
        m_autoEquipBtn->gameObject().SetName(name);
}

void ItemUnlockPopup::OnClickEquipBtn() {
    // The tick flips only while clicks are allowed, so the choice is fixed once the claim has
    // raised the blocker.
    if (m_tickAutoEquipGO && CanClick())
        m_tickAutoEquipGO->SetActive(!m_tickAutoEquipGO->activeSelf());
}

void ItemUnlockPopup::OnClickVIPClaimBtn() {
    if (CanClick())
        UnlockItem();
}

void ItemUnlockPopup::UnlockItem() {
    // Raised before anything is granted, so a second click on the claim button fails CanClick and
    // cannot claim again.
    if (m_blockClickGO)
        m_blockClickGO->SetActive(true);
    if (m_unlockableContentId < 0) {
        StartClosing(0.0f);
        return;
    }
    // A false result is only logged: an item already owned is still equipped if ticked, and the
    // popup shows the claimed feedback and closes as usual.
    if (!GameManager::UnlockContent(m_unlockItemType, m_unlockableContentId))
        Engine::Log::Info("ItemUnlockPopup - the item was owned already");
    // Equipping goes out before the closing, so the new item shows while the popup is still up.
    if (AutoEquip()) {
        if (GameManager* manager = GameManager::Instance())
            manager->SetCurrentUnlockableContent(m_unlockItemType, m_unlockableContentId);
        else
            Engine::Log::Warning("ItemUnlockPopup - no game manager to equip the item");
    }
    ShowClaimed();
    // The 1.5 second wait leaves the feedback visible; with the 0.3 second animation after it,
    // OnCloseAE comes about 1.8 seconds after the claim.
    StartClosing(CLAIM_CLOSE_DELAY);
}

void ItemUnlockPopup::ShowClaimed() {
    PunchIcon();
    if (m_claimPS)
        m_claimPS->Play();
    if (m_claimVIPBtn) {
        m_claimVIPBtn->SetText(CLAIMED_TEXT);
        m_claimVIPBtn->StopBouncing();
    }
}

void ItemUnlockPopup::PunchIcon() {
    if (!m_icon)
        return;
    // Stopping the previous punch and resetting the scale to 1 makes each punch start from the
    // icon's normal size, not from wherever the last one had got to.
    m_itemScaleTween.Kill();
    Engine::Ref<Engine::UI::RectTransform> icon = &m_icon->rectTransform();
    icon->scale = glm::vec2(1.0f);
    m_itemScaleTween = Engine::Tween::Punch([icon] { return icon ? icon->scale : glm::vec2(1.0f); },
                                            [icon](glm::vec2 scale) {
                                                if (icon)
                                                    icon->scale = scale;
                                            },
                                            glm::vec2(CLAIM_PUNCH), CLAIM_PUNCH_SECONDS, 5, 0.5f)
                           .SetTarget(*this);
}

void ItemUnlockPopup::OnClickLoseBtn() { StartClosing(0.0f); }

// ---------------------------------------------------------------------------- closing

void ItemUnlockPopup::StartClosing(float delay) {
    // The first caller wins. A second routine would run the closing animation again and reach
    // OnCloseAE twice, raising the tournament event or calling Close a second time.
    if (m_closing)
        return;
    m_closing = true;
    // UnlockItem has raised the blocker already, but OnClickLoseBtn comes here directly and needs
    // it too.
    if (m_blockClickGO)
        m_blockClickGO->SetActive(true);
    StartRoutine(Closing(delay));
}

Engine::Routine ItemUnlockPopup::Closing(float delay) {
    // With a delay of 0 the routine does not wait at all and goes straight to the animation.
    if (delay > 0.0f)
        co_await Engine::WaitForSeconds(delay);
    SetTrigger(CLOSE_TRIGGER);
}

// The closing animation: the card shrinks away and fades, then calls OnCloseAE from its end.
void ItemUnlockPopup::SetTrigger(const std::string& trigger) {
    if (trigger != CLOSE_TRIGGER)
        return;
    if (m_claimPS)
        m_claimPS->Stop();
    Engine::Ref<ItemUnlockPopup> self(this);
    if (m_card) {
        Engine::Ref<Engine::UI::RectTransform> card = m_card;
        // InBack first pulls away from the target, so the card swells slightly above its size
        // before it shrinks to 0.6.
        m_closeScaleTween = Engine::Tween::To([card] { return card ? card->scale : glm::vec2(1.0f); },
                                              [card](glm::vec2 scale) {
                                                  if (card)
                                                      card->scale = scale;
                                              },
                                              glm::vec2(0.6f), CLOSE_ANIMATION_SECONDS)
                                .SetEase(Engine::Ease::InBack)
                                .SetTarget(*this);
    }
    if (m_group) {
        Engine::Ref<Engine::UI::CanvasGroup> group = m_group;
        m_closeFadeTween = Engine::Tween::To([group] { return group ? group->alpha : 0.0f; },
                                             [group](float alpha) {
                                                 if (group)
                                                     group->alpha = alpha;
                                             },
                                             0.0f, CLOSE_ANIMATION_SECONDS)
                               .SetEase(Engine::Ease::InQuad)
                               .SetTarget(*this);
    }
    // The end is timed by its own call and not by a tween's completion, so a popup with neither
    // card nor group still finishes. If it has been hidden in the meantime, OnCloseAE is skipped.
    Engine::Tween::DelayedCall(CLOSE_ANIMATION_SECONDS, [self] {
        if (self && self->gameObject().activeInHierarchy())
            self->OnCloseAE();
    }).SetTarget(*this);
}

void ItemUnlockPopup::OnCloseAE() {
    // Only the tournament case raises the event and merely deactivates the object; the other claim
    // types go through the base class's Close.
    if (m_claimType == ClaimType::Tournament) {
        // The win popup owns this one: it hides it and closes itself.
        onClosePopupInTournamentAction.Invoke();
        gameObject().SetActive(false);
        return;
    }
    Close();
}

// ---------------------------------------------------------------------------- layout

UILayout ItemUnlockPopup::BuildCard(UILayout& layout, const std::string& title) {
    UILayout card = layout.Dialog({1020.0f, 1640.0f});
    // The animated rect is the parent of the object Dialog returns, so the scaling takes in the
    // content together with what encloses it.
    m_card = card.object().parentObject()->GetComponent<Engine::UI::RectTransform>();
    // The group comes from the layout's root and not from the card, so the fade covers everything
    // under the root.
    m_group = layout.object().GetComponent<Engine::UI::CanvasGroup>();
    const auto& style = layout.style();

    auto column = card.Column(70.0f, 44.0f);
    column.Space(10.0f);
    column.Label("Title", title, TextStyle::Title);
    m_subtitle = &column.Label("Subtitle", "", TextStyle::Caption);

    // The stage's children share one centre and shrink from 640 to 470 to 380, which leaves a rim
    // of glow around the halo and a rim of halo around the icon.
    UILayout stage = column.Next("IconStage", 600.0f);
    UILayout glowNode = stage.Child("Glow");
    glowNode.Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(640.0f));
    Engine::UI::Image& glow = glowNode.object().AddComponent<Engine::UI::Image>();
    glow.sprite = Engine::UI::ProceduralSprites::Star(512, 0.62f);
    glow.color = glm::vec4(style.coin.r, style.coin.g, style.coin.b, 0.55f);
    glow.raycastTarget = false;
    m_glow = &glow;
    UILayout halo = stage.Child("Halo");
    halo.Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(470.0f));
    Engine::UI::Image& haloImage = halo.object().AddComponent<Engine::UI::Image>();
    haloImage.sprite = Engine::UI::ProceduralSprites::Circle(256);
    haloImage.color = glm::vec4(1.0f, 0.97f, 0.85f, 1.0f);
    haloImage.raycastTarget = false;
    UILayout iconNode = stage.Child("Icon");
    iconNode.Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(380.0f));
    Engine::UI::Image& icon = iconNode.object().AddComponent<Engine::UI::Image>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    m_icon = &icon;
    UILayout sparkle = stage.Child("ClaimSparkle");
    sparkle.Place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(10.0f));
    auto& claimBurst = sparkle.object().AddComponent<Zibbet::UI::UICoinBurst>();
    claimBurst.m_sprite = Engine::UI::ProceduralSprites::Star(96);
    claimBurst.m_color = glm::vec4(1.0f, 0.92f, 0.45f, 1.0f);
    m_claimPS = &claimBurst;

    m_itemName = &column.Label("ItemName", "", TextStyle::Heading);
    column.Space(10.0f);

    // The tick box sits on the left of the equip toggle's face.
    m_autoEquipBtn = &column.Button("ItemUnlock_autoEquipBtn", "      EQUIP NOW", ButtonStyle::Secondary, 700.0f);
    // Wrapping the button's target graphic makes the tick box a child of the face itself.
    UILayout face(m_autoEquipBtn->targetGraphic->gameObject(), style);
    UILayout box = face.Child("TickBox");
    box.Place({0.0f, 0.5f}, {44.0f, 0.0f}, glm::vec2(100.0f));
    // With the pivot on its left edge, the 100 wide box spans 44 to 144 from the left of the face.
    box.rect().pivot = {0.0f, 0.5f};
    // Neither the box nor the tick takes raycasts, so a touch on them goes to the button behind.
    box.AsPanel(glm::vec4(1.0f), 22.0f).raycastTarget = false;
    UILayout tick = box.Child("Tick");
    Engine::UI::Text& tickMark = tick.AsLabel("\u2713", TextStyle::Title, glm::vec4(0.13f, 0.62f, 0.30f, 1.0f));
    tickMark.fontSize = tickMark.maxSize = 92;
    tickMark.raycastTarget = false;
    // The reference is to the tick and not to its box, so turning equipping off leaves an empty
    // box on show.
    m_tickAutoEquipGO = &tick.object();

    m_claimVIPBtn = &column.Button("ItemUnlock_ClaimBtn", CLAIM_TEXT, ButtonStyle::Gold, 700.0f);
    m_claimVIPBtn->m_isShining = true;
    m_claimVIPBtn->m_isBouncing = true;

    // Over everything: takes the touches while the prize is being given and the popup closes.
    UILayout blocker = layout.Child("BlockClick");
    // The image is fully transparent and is there only to catch touches; unlike the decorations
    // above, its raycastTarget is not switched off.
    blocker.object().AddComponent<Engine::UI::Image>().color = glm::vec4(0.0f);
    // It starts inactive because an active blocker makes CanClick false.
    blocker.object().SetActive(false);
    m_blockClickGO = &blocker.object();
    return card;
}

void ItemUnlockPopup::BuildLayout(UILayout& layout) { BuildCard(layout, "NEW ITEM!"); }

} // namespace Zibbet::Scene::MainScene::UI
