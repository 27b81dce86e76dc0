/*
 * Shows the drawn gift and grants it on closing, not on opening. Init must come after BuildLayout,
 * which creates the text it fills, and the content it stores is what OnClose unlocks.
 */
#include "screens/DailyItemUnlockPopup.h"

#include "core/ApplicationManager.h"
#include "match/GameManager.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "ui/PushButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;

void DailyItemUnlockPopup::BuildLayout(Zibbet::UI::UILayout& layout) {
    auto card = layout.Dialog({980.0f, 760.0f});
    m_closeButton = &card.CloseButton("DailyItem_CloseBtn");
    auto column = card.Column();
    column.Label("Title", "DAILY GIFT", TextStyle::Title);
    m_itemText = &column.Label("Item", "", TextStyle::Heading, 2);
}

void DailyItemUnlockPopup::Init(ClaimType, const UnlockableContentScriptable* content, MainSceneUIManager*) {
    m_content = content;
    m_itemText->text = content ? content->name : "Nothing left to unlock";
}

void DailyItemUnlockPopup::OnClose() {
    // The gift date moves and the game is saved only when the unlock succeeds; an empty draw or a
    // failed unlock leaves both alone.
    if (m_content && GameManager::UnlockContent(m_content)) {
        ApplicationManager::datas().UpdateLastDailyGiftDate();
        ApplicationManager::SaveGameDatas();
    }
    // Cleared so that a second close cannot grant the same item again.
    m_content = nullptr;
    AClosablePopup::OnClose();
}

} // namespace Zibbet::Scene::MainScene::UI
