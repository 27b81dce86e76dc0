#pragma once

#include "ui/AClosablePopup.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Zibbet::UI {

// A closable message with a title.
class InformationPopup : public AClosablePopup {
public:
    Engine::Ref<Engine::UI::Text> m_title;
    Engine::Ref<Engine::UI::Text> m_message;

    void SetTitle(const std::string& title);
    void SetMessage(const std::string& message);
};

} // namespace Zibbet::UI
