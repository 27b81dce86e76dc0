/*
 * Builds one item card on a push button and keeps its look in step with what GameManager reports.
 * Create lays out the parts; SetButtonInfo must then bind an item before the card refreshes itself
 * or answers clicks. The events are static and shared, so equipping from one card also makes the
 * other bound cards read their state again. The unlock routine goes through that same equip step,
 * between a flash and a punch, with clicks switched off around it.
 */
#include "screens/shop/SkinBtn.h"

#include "content/ItemIconFactory.h"
#include "core/ApplicationManager.h"
#include "core/GameSounds.h"
#include "match/GameManager.h"
#include "ui/PushButton.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zibbet {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {

constexpr float TAG_MARGIN = 12.0f;
constexpr float TAG_BOTTOM = 14.0f;
constexpr float TAG_HEIGHT = 84.0f;
constexpr float TAG_PADDING = 8.0f;
constexpr int TAG_MIN_FONT = 24;
constexpr int TAG_MAX_FONT = 36;

// A caption on a coloured tag across the bottom of the card: a name takes one line and shrinks to
// fit, or two lines when it has two words and one line would make it too small to read.
Engine::GameObject& Tag(UILayout& card, const std::string& name, const std::string& text, const glm::vec4& colour) {
    UILayout tag = card.Child(name);
    tag.rect().anchorMin = {0.0f, 0.0f};
    tag.rect().anchorMax = {1.0f, 0.0f};
    tag.rect().pivot = {0.5f, 0.0f};
    // The anchors stretch the tag along the bottom edge, so the offsets are margins: 12 units in
    // from each side, and from 14 up to 14 + 84 = 98 units above the bottom.
    tag.rect().SetOffsets({TAG_MARGIN, TAG_BOTTOM}, {-TAG_MARGIN, TAG_BOTTOM + TAG_HEIGHT});
    tag.AsPanel(colour, 28.0f).raycastTarget = false;
    UILayout label = tag.Child("Label");
    label.Fill(TAG_PADDING);
    Engine::UI::Text& caption = label.AsLabel(text, TextStyle::Caption, glm::vec4(1.0f));
    caption.minSize = TAG_MIN_FONT;
    caption.maxSize = TAG_MAX_FONT; // the names of a page mostly share one size
    caption.lineSpacing = 0.9f;
    caption.raycastTarget = false;
    return tag.object();
}

} // namespace

SkinBtn& SkinBtn::Create(UILayout& cell) {
    Zibbet::UI::PushButton& button = cell.AsButton("", ButtonStyle::Neutral);
    SkinBtn& skin = cell.object().AddComponent<SkinBtn>();
    skin.m_button = &button;
    // The item's picture fills the card above its tag, rather than sitting beside a caption.
    for (const auto& icon : button.m_icons)
        if (icon) {
            // Zero sizeDelta makes the picture exactly as large as its anchor box, 80% of the
            // width and 64% of the height. On a card 330 units high it starts at 99, just over the
            // tag's top edge at 98.
            auto& rect = Engine::UI::RectTransform::Of(icon->gameObject());
            rect.anchorMin = {0.10f, 0.30f};
            rect.anchorMax = {0.90f, 0.94f};
            rect.anchoredPosition = glm::vec2(0.0f);
            rect.sizeDelta = glm::vec2(0.0f);
            icon->preserveAspect = true;
            icon->raycastTarget = false;
        }

    UILayout flash = cell.Child("UnlockFx");
    // The negative inset lets the flash reach 14 units past the card on each side. It stays hidden
    // until UnlockAnimation turns it on.
    flash.Fill(-14.0f);
    flash.AsPanel(glm::vec4(1.0f, 0.92f, 0.45f, 0.9f), 40.0f).raycastTarget = false;
    skin.m_unlockFx = &flash.object();
    flash.object().SetActive(false);

    UILayout selector = cell.Child("Selector");
    selector.Place({1.0f, 1.0f}, {-30.0f, -30.0f}, {72.0f, 72.0f});
    selector.AsPanel(glm::vec4(0.13f, 0.62f, 0.30f, 1.0f), 36.0f).raycastTarget = false;
    selector.Child("Tick").AsLabel("\u2713", TextStyle::Heading, glm::vec4(1.0f)).raycastTarget = false;
    skin.m_selector = &selector.object();

    // The five tags share one spot and all start active; UpdateBtnStatus later leaves at most one
    // showing. This one begins with empty text because the item's name is known only in
    // SetButtonInfo.
    skin.m_infoContainer = &Tag(cell, "Info", "", glm::vec4(0.18f, 0.22f, 0.34f, 0.85f));
    skin.m_lockContainer = &Tag(cell, "Lock", "LOCKED", glm::vec4(0.35f, 0.35f, 0.40f, 0.95f));
    skin.m_trophyCache = &Tag(cell, "Trophy", "TROPHY", glm::vec4(0.80f, 0.55f, 0.10f, 0.95f));
    skin.m_missionContainer = &Tag(cell, "Mission", "MISSION", glm::vec4(0.20f, 0.45f, 0.85f, 0.95f));
    skin.m_VIPWeeklyContainer = &Tag(cell, "VIPWeekly", "VIP", glm::vec4(0.55f, 0.25f, 0.80f, 0.95f));
    return skin;
}

void SkinBtn::OnDestroy() {
    // Both callbacks capture this, and UpdateAllBtnAction is static and outlives the card, so the
    // subscriptions must go before the card does.
    m_updateAll = {};
    m_click = {};
    m_punch.Kill();
}

void SkinBtn::SetButtonInfo(UnlockableContentPtr content, Scene::MainSceneUIManager* uiManager) {
    m_content = std::move(content);
    m_UIManager = uiManager;
    // With no item the method stops here: type, claim type, index and subscriptions keep their
    // earlier values.
    if (!m_content)
        return;
    m_type = m_content->contentType;
    m_claimType = m_content->claimType;
    // This index, kept at zero or above, is what IsUnlocked and EquipItem pass on, so it must
    // belong to the same type as m_type.
    m_itemIndex = std::max(0, GameManager::GetContentIndex(m_content.get()));
    if (m_button) {
        m_button->SetIcon(ItemIconFactory::Icon(*m_content, 192));
        m_button->SetIconColor(glm::vec4(1.0f));
    }
    if (m_infoContainer)
        if (auto* label = m_infoContainer->GetComponentInChildren<Engine::UI::Text>(true)) {
            label->text = m_content->name;
            // A single word shrinks on its line rather than break; two words may take two lines.
            label->wrap = m_content->name.find(' ') != std::string::npos;
        }
    // Refreshes once by hand, since the subscription below only hears later events. Binding again
    // replaces the stored subscriptions rather than adding to them.
    UpdateBtnStatus();
    m_updateAll = UpdateAllBtnAction.Add([this] { UpdateBtnStatus(); });
    if (m_button)
        m_click = m_button->onClick.Add([this] { OnClickBtn(); });
}

bool SkinBtn::IsUnlocked() const {
    GameManager* manager = GameManager::Instance();
    return manager && manager->IsContentUnlocked(m_type, m_itemIndex, m_claimType);
}

bool SkinBtn::IsEquiped() const {
    GameManager* manager = GameManager::Instance();
    // Compares the item objects themselves, not their indices, which can repeat between content
    // types.
    return manager && manager->GetCurrentUnlockableContent(m_type).get() == m_content.get();
}

void SkinBtn::UpdateBtnStatus() {
    // Ownership outranks the claim type: a Tournament item shows the trophy tag until it is owned,
    // then only its name. The marker is decided separately from the tags.
    const bool owned = IsUnlocked();
    auto show = [](const Engine::Ref<Engine::GameObject>& part, bool visible) {
        if (part)
            part->SetActive(visible);
    };
    show(m_infoContainer, owned);
    show(m_lockContainer, !owned && m_claimType == ClaimType::Shop);
    show(m_trophyCache, !owned && m_claimType == ClaimType::Tournament);
    show(m_missionContainer, !owned && m_claimType == ClaimType::Mission);
    show(m_VIPWeeklyContainer, !owned && m_claimType == ClaimType::VIP);
    show(m_selector, IsEquiped());
}

void SkinBtn::OnClickBtn() {
    const bool infoShown = m_infoContainer && m_infoContainer->activeSelf();
    const bool trophyShown = m_trophyCache && m_trophyCache->activeSelf();
    // Runs before the equip checks, so clicking an effect that is already equipped still raises
    // the event, as does a locked one whose trophy tag is showing.
    if (m_type == UnlockableContentType::FX && (infoShown || trophyShown))
        OnClickFxSkinBtn.Invoke();
    if (IsEquiped() || !IsUnlocked())
        return;
    EquipItem(true);
}

void SkinBtn::EquipItem(bool equip) {
    // The equip event must come before the refresh, because the cards ask GameManager for the
    // current item while refreshing. Passing false only refreshes.
    if (equip)
        EquipUnlockableContentAction.Invoke(m_type, m_itemIndex);
    UpdateAllBtnAction.Invoke();
}

void SkinBtn::UnlockAndEquipNewItem() { StartRoutine(UnlockAnimation()); }

// Lasts about 1.5 seconds: 0.7 of flash, the equip, 0.3 of pause, then 0.5 of punch. The flash
// object stays active until the punch is over.
Engine::Routine SkinBtn::UnlockAnimation() {
    SetCanClickAction.Invoke(false);
    if (m_unlockFx)
        m_unlockFx->SetActive(true);
    co_await Engine::WaitForSeconds(UNLOCK_FX_SECONDS);
    // Nothing in this routine unlocks the item. GameManager must already count it as owned, or the
    // refresh inside EquipItem leaves the locked tag showing.
    EquipItem(true);
    GameSounds::Play("shop.unlock");
    co_await Engine::WaitForSeconds(UNLOCK_PUNCH_DELAY);
    Engine::Ref<Engine::UI::RectTransform> rect = gameObject().GetComponent<Engine::UI::RectTransform>();
    // Ends an earlier punch first, so that two tweens never write the same scale.
    m_punch.Kill();
    // The lambdas hold a Ref and test it at each use, because the card's rect may be gone while
    // the tween still runs.
    m_punch = Engine::Tween::Punch([rect] { return rect ? rect->scale : glm::vec2(1.0f); },
                                   [rect](glm::vec2 scale) {
                                       if (rect)
                                           rect->scale = scale;
                                   },
                                   glm::vec2(UNLOCK_PUNCH), UNLOCK_PUNCH_SECONDS, 3, 0.3f)
                  .SetTarget(*this);
    co_await Engine::WaitForSeconds(UNLOCK_PUNCH_SECONDS);
    if (m_unlockFx)
        m_unlockFx->SetActive(false);
    co_await Engine::NextFrame();
    SetCanClickAction.Invoke(true);
}

} // namespace Zibbet
