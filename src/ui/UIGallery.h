#pragma once

#include "engine/core/Component.h"

namespace Zibbet::UI {

// The developers' gallery of screen building blocks (`cornhole --ui-gallery`): a panel with every
// push-button style, a second panel for the history, an information popup, the leave-game
// confirmation, the processing overlay and a top canvas, all run by the main scene's real
// managers. The component itself opens the requested view once the main menu is up.
class UIGallery : public Engine::Component {
public:
    enum class View { Panel, Details, Popup, Confirmation, Processing };

    View m_view = View::Panel;

    // Builds the gallery into the active scene, with an application manager if there is none.
    static void Build(View view = View::Panel);

    void Start() override;
};

} // namespace Zibbet::UI
