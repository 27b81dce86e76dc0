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
    enum class View { Panel, Details, Popup, Confirmation, Processing, Entry };

    // The game's screens join the gallery as entries: each adds its screens to the gallery's UI
    // and opens one of them with sample data. The gallery panel has a button for each.
    struct Entry {
        std::string title;
        std::function<void(UIBuilder&)> addScreens;
        std::function<void(AUIManager&)> open;
    };

    View m_view = View::Panel;
    std::size_t m_entry = 0; // with View::Entry: which entry opens

    // Builds the gallery into the active scene, with an application manager if there is none.
    static void Build(View view = View::Panel, std::vector<Entry> entries = {}, std::size_t entry = 0);
    static const std::vector<Entry>& entries() { return s_entries; }

    void Start() override;

private:
    static inline std::vector<Entry> s_entries;
};

} // namespace Zibbet::UI
