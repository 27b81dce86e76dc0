#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine::UI {
class Text;
class RectTransform;
}

namespace Zibbet::UI {

// The overlay that blocks the screen while something is on its way (an advertisement). It is
// not a popup: it never becomes the active popup and sits above everything.
class ProcessingPopup : public Engine::Component {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = 270.0f;

    Engine::Ref<Engine::UI::Text> m_message;
    Engine::Ref<Engine::UI::RectTransform> m_processIndicator; // spun while shown

    void SetMessage(const std::string& message);
    void Update() override;
};

} // namespace Zibbet::UI
