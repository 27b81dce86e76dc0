/*
 * Builds the quit confirmation and ends the application when it is accepted; the handling of
 * decline and close is left to AConfirmPopup.
 */
#include "ui/LeaveGamePopup.h"

#include "ui/MainSceneUIManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "core/ApplicationManager.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;

// Not an override but a narrower view of the base accessor; null when the manager is of another
// class.
MainSceneUIManager* LeaveGamePopup::UIManager() const {
    return dynamic_cast<MainSceneUIManager*>(AConfirmPopup::UIManager());
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    // The base handling runs first, before the application is asked to quit.
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

void LeaveGamePopup::BuildLayout(Zibbet::UI::UILayout& layout) {
    Zibbet::UI::UILayout card = layout.Dialog({1000.0f, 780.0f});
    Zibbet::UI::UIColumn column = card.Column();
    column.Space(20.0f);
    column.Label("Title", "LEAVE GAME?", TextStyle::Title);
    column.Label("Message", "Your progress is saved.\nCome back for a rematch soon!", TextStyle::Body, 2);
    column.Space(40.0f);
    Zibbet::UI::UILayout buttons = column.Next("Buttons", card.style().buttonHeight);
    // The row is split into two cells, with STAY at index 0 and LEAVE at index 1.
    m_declineButton = &buttons.Cell("No", 0, 2, 48.0f).Button("LeaveGame_NoBtn", "STAY", ButtonStyle::Primary);
    m_acceptButton = &buttons.Cell("Yes", 1, 2, 48.0f).Button("LeaveGame_YesBtn", "LEAVE", ButtonStyle::Danger);
    m_closeButton = &card.CloseButton("LeaveGame_CloseBtn");
}

} // namespace Zibbet::Scene::MainScene::UI
