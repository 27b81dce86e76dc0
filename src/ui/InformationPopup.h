#pragma once

#include "ui/AClosablePopup.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Zibbet::UI {

class UILayout;

// A closable message with a title.
class InformationPopup : public AClosablePopup {
public:
    Engine::Ref<Engine::UI::Text> m_title;
    Engine::Ref<Engine::UI::Text> m_message;

    void SetTitle(const std::string& title);
    void SetMessage(const std::string& message);
    // A card with the title, the message and an OK button that closes it.
    void BuildLayout(UILayout& layout);
};

} // namespace Zibbet::UI
