/*
 * Offers the daily gift either as a shop item or, when no item is passed in, as coins. Init picks
 * the kind and records it in m_coinGift, and UnlockItem reads that value to decide between the
 * base class's item claim and a direct credit. Claiming and turning down both mark the gift as
 * taken for today.
 */
#include "screens/missions/DailyItemUnlockPopup.h"

#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "ui/PushButton.h"
#include "ui/UICoinBurst.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Zibbet::Scene::MainScene::UI {

namespace {
constexpr const char* SUBTITLE = "A NEW SURPRISE EVERY DAY";
}

void DailyItemUnlockPopup::Init(ClaimType type, const UnlockableContentScriptable* content, MainSceneUIManager* uiManager) {
    m_uiManager = uiManager;
    SetAutoEquipButtonName(AUTO_EQUIP_BUTTON_NAME);
    if (m_claimVIPBtn)
        m_claimVIPBtn->gameObject().SetActive(true);
    m_claimType = type;
    // Reset on each Init, because a value left from an earlier coin gift would make UnlockItem pay
    // coins for an item.
    m_coinGift = 0;
    if (m_autoEquipBtn)
        m_autoEquipBtn->gameObject().SetActive(content != nullptr);
    if (content) {
        ShowContent(content, SUBTITLE);
        return;
    }
    // The clamp comes before the unsigned cast, where a negative gain would turn into a huge
    // amount. A gain of 50 gives 3 * 50 = 150 coins.
    const auto base = std::max<std::int32_t>(ApplicationManager::config().game.softCurrencyGain, 0);
    m_coinGift = 3u * static_cast<std::uint64_t>(base);
    Engine::Log::Info("DailyItemUnlockPopup - every shop item is owned: the gift is " + std::to_string(m_coinGift) +
                      " coins");
    // No item is on offer, so no content id from an earlier Init may remain.
    m_unlockableContentId = -1;
    if (m_subtitle)
        m_subtitle->text = SUBTITLE;
    if (m_icon)
        m_icon->sprite = Engine::UI::ProceduralSprites::Coin(256);
    if (m_itemName)
        m_itemName->text = std::to_string(m_coinGift) + " COINS";
}

void DailyItemUnlockPopup::UnlockItem() {
    if (m_coinGift == 0) {
        ItemUnlockPopup::UnlockItem();
    } else {
        if (m_blockClickGO)
            m_blockClickGO->SetActive(true);
        Ledger::Credit(m_coinGift);
        ShowClaimed();
        StartClosing(CLAIM_CLOSE_DELAY);
    }
    ApplicationManager::datas().UpdateLastDailyGiftDate(); // taken for today
}

// Turning the gift down uses it up for today just as a claim does; the popup starts closing
// without delay.
void DailyItemUnlockPopup::OnClickLoseBtn() {
    StartClosing(0.0f);
    ApplicationManager::datas().UpdateLastDailyGiftDate();
}

void DailyItemUnlockPopup::BuildLayout(Zibbet::UI::UILayout& layout) {
    // BuildCard has to come first: the two buttons renamed below are used without a check.
    Zibbet::UI::UILayout card = BuildCard(layout, "DAILY GIFT!");
    m_autoEquipBtn->gameObject().SetName(AUTO_EQUIP_BUTTON_NAME);
    m_claimVIPBtn->gameObject().SetName(CLAIM_BUTTON_NAME);
    m_closeButton = &card.CloseButton(CLOSE_BUTTON_NAME);
}

} // namespace Zibbet::Scene::MainScene::UI
