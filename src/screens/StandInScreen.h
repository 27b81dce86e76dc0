#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Zibbet::UI {
class PushButton;
class UILayout;
class UIColumn;
}

namespace Zibbet::Scene::MainScene::UI {

// The look of a screen whose full version is still being built: the house backdrop, a header
// with a back button and a card that says what will be there. The calls into it are real.
class StandInScreen {
public:
    // A taller card (`cardHeight`) grows downwards. Returns the card's column for the screen's own buttons; `backButton` receives the back button.
    static Zibbet::UI::UIColumn Build(Zibbet::UI::UILayout& layout, const std::string& title,
                                      const std::string& namePrefix, const std::string& message,
                                      Engine::Ref<Zibbet::UI::PushButton>& backButton, float cardHeight = 900.0f);
};

} // namespace Zibbet::Scene::MainScene::UI
