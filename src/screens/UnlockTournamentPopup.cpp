/*
 * Fills a dialog with one message and one button, chooses the message by the kind of tournament,
 * and turns a press of the button into onClosePopupAction. BuildLayout has to run first, because
 * Awake and Init use the button and label it stores.
 */
#include "screens/UnlockTournamentPopup.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;

void UnlockTournamentPopup::BuildLayout(Zibbet::UI::UILayout& layout) {
    auto card = layout.Dialog({980.0f, 900.0f});
    auto column = card.Column();
    column.Label("Title", "TOURNAMENT UNLOCKED!", TextStyle::Title);
    m_message = &column.Label("Message", "", TextStyle::Body, 3);
    m_okBtn = &column.Button("UnlockTournament_OkBtn", "LET'S GO", Zibbet::UI::ButtonStyle::Primary);
}

void UnlockTournamentPopup::Awake() {
    AClosablePopup::Awake();
    m_okBtn->onClick.Add(this, &UnlockTournamentPopup::OnClickOkBtn);
}

// The words are written here and not on showing, so a popup used again for the other tournament
// needs a new call.
void UnlockTournamentPopup::Init(bool isInternational) {
    m_isInternational = isInternational;
    m_message->text = isInternational ? "The world is waiting: take on every nation of the world map."
                                      : "Take on the federations of the national map and win their prizes.";
}

// The popup has no closing animation: it is gone at once, and the menu hears it.
void UnlockTournamentPopup::OnClickOkBtn() { onClosePopupAction.Invoke(); }

} // namespace Zibbet::Scene::MainScene::UI
