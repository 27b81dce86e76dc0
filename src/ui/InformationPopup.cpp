#include "ui/InformationPopup.h"

#include "engine/ui/Text.h"

namespace Zibbet::UI {

void InformationPopup::SetTitle(const std::string& title) {
    if (m_title)
        m_title->text = title;
}

void InformationPopup::SetMessage(const std::string& message) {
    if (m_message)
        m_message->text = message;
}

} // namespace Zibbet::UI
