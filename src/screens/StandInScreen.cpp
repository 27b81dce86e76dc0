/*
 * Lays out a simple screen from shared pieces and hands the card's column back, so the caller can
 * add its own controls below the message.
 */
#include "screens/StandInScreen.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::TextStyle;

Zibbet::UI::UIColumn StandInScreen::Build(Zibbet::UI::UILayout& layout, const std::string& title,
                                          const std::string& namePrefix, const std::string& message,
                                          Engine::Ref<Zibbet::UI::PushButton>& backButton, float cardHeight) {
    layout.Background();
    Zibbet::UI::UILayout safe = layout.SafeArea();
    Zibbet::UI::UILayout header = safe.Header(title);
    header.rect().anchoredPosition.y = -130.0f; // below the coin bar
    backButton = &header.BackButton(namePrefix + "_BackBtn");
    // Half the extra height is taken off the centre, which keeps the top edge fixed: at 900 the
    // centre is 100, at 1100 it is 0, and the top is 550 both times.
    Zibbet::UI::UIColumn column = safe.Card("Card", {1000.0f, cardHeight}, {0.0f, 100.0f - (cardHeight - 900.0f) / 2.0f}).Column();
    column.Label("Message", message, TextStyle::Body, 4);
    return column;
}

} // namespace Zibbet::Scene::MainScene::UI
