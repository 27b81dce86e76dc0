#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Zibbet::UI {

class AUIManager;
class UIBuilder;

// The developers' gallery of screen building blocks (`cornhole --ui-gallery`): a panel with every
// push-button style, a second panel for the history, an information popup, the leave-game
// confirmation, the processing overlay and a top canvas, all run by the main scene's real
// managers. The component itself opens the requested view once the main menu is up.
class UIGallery : public Engine::Component {
public:
    enum class View { Panel, Details, Popup, Confirmation, Processing, Screen };

    // A game screen shown in the gallery: `add` registers its classes with the scene's UI, `open`
    // shows it with sample data. The details panel has a button for each one.
    struct ScreenEntry {
        std::string label;
        std::function<void(UIBuilder& ui)> add;
        std::function<void(AUIManager& ui)> open;
    };
    static std::vector<ScreenEntry>& ScreenEntries();

    View m_view = View::Panel;
    std::size_t m_screenIndex = 0; // the entry View::Screen opens

    // Builds the gallery into the active scene, with an application manager if there is none.
    static void Build(View view = View::Panel, std::size_t screenIndex = 0);

    void Start() override;
};

} // namespace Zibbet::UI
