/*
 * Fills a titled message card whose two texts start empty and are set later through SetTitle and
 * SetMessage.
 */
#include "ui/InformationPopup.h"

#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/ui/Text.h"

namespace Zibbet::UI {

// Does nothing while m_title is unset, so text given before the label exists is not kept.
void InformationPopup::SetTitle(const std::string& title) {
    if (m_title)
        m_title->text = title;
}

void InformationPopup::SetMessage(const std::string& message) {
    if (m_message)
        m_message->text = message;
}

void InformationPopup::BuildLayout(UILayout& layout) {
    UIColumn column = layout.Dialog({980.0f, 730.0f}).Column();
    column.Space(20.0f);
    m_title = &column.Label("Title", "", TextStyle::Title);
    m_message = &column.Label("Message", "", TextStyle::Body, 3);
    column.Space(30.0f);
    m_closeButton = &column.Button("Information_OkBtn", "OK", ButtonStyle::Primary, 520.0f);
}

} // namespace Zibbet::UI
