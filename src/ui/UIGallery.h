#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Zibbet::Scene {
class MainSceneUIManager;
}

namespace Zibbet::UI {

// The developers' gallery of screen building blocks (`cornhole --ui-gallery`): a panel with every
// push-button style, a second panel for the history, an information popup, the leave-game
// confirmation, the processing overlay and a top canvas, all run by the main scene's real
// managers. The component itself opens the requested view once the main menu is up.
class UIBuilder;

class UIGallery : public Engine::Component {
public:
    enum class View { Panel, Details, Popup, Confirmation, Processing };

    // A screen of the layers above the framework, shown with sample data: it adds its screens to
    // the gallery's UI, and a button of the samples panel opens it.
    struct Sample {
        std::string name;
        std::function<void(UIBuilder& ui)> addScreens; // optional: one sample may add for several
        std::function<void(Scene::MainSceneUIManager& ui)> open;
    };
    static void AddSample(Sample sample);
    static const std::vector<Sample>& Samples() { return s_samples; }

    View m_view = View::Panel;

    // Builds the gallery into the active scene, with an application manager if there is none.
    static void Build(View view = View::Panel);

    void Start() override;

private:
    static inline std::vector<Sample> s_samples;
};

} // namespace Zibbet::UI
