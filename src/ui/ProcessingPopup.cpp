#include "ui/ProcessingPopup.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Zibbet::UI {

void ProcessingPopup::SetMessage(const std::string& message) {
    if (m_message)
        m_message->text = message;
}

// Unscaled time: the overlay keeps turning while the game is paused behind an advertisement.
void ProcessingPopup::Update() {
    if (m_processIndicator)
        m_processIndicator->rotation =
            std::fmod(m_processIndicator->rotation - SPIN_DEGREES_PER_SECOND * Engine::Time::unscaledDeltaTime(), 360.0f);
}

} // namespace Zibbet::UI
