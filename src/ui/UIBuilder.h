#pragma once

#include "ui/AUIManager.h"
#include "ui/UILayout.h"
#include "ui/UIStyle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Zibbet::UI {

class AUIPanel;
class AUIPopup;
class AUITopCanvas;
class ProcessingPopup;

// Builds a scene's UI: a canvas with its UI manager, click sounds, the processing overlay, and
// one object per screen class, laid out by the class itself when it has a
// `void BuildLayout(UILayout&)`. Nothing wakes until the builder goes away, so the screens'
// fields are all filled when their creation hooks run.
//   {
//       UIBuilder ui("MainSceneUI");
//       auto& manager = ui.Manager<Scene::MainSceneUIManager>();
//       ui.Panel<MainPanel>();
//       ui.Popup<Scene::MainScene::UI::LeaveGamePopup>();
//   }
//   manager.OpenPanel<MainPanel>();
class UIBuilder {
public:
    explicit UIBuilder(const std::string& name = "UI", int sortOrder = 0, const UIStyle& style = UIStyle::Default());
    ~UIBuilder();
    UIBuilder(const UIBuilder&) = delete;
    UIBuilder& operator=(const UIBuilder&) = delete;

    Engine::GameObject& root() const { return *m_root; }
    const UIStyle& style() const { return *m_style; }

    // The scene's UI manager, on the canvas object (made on the first call).
    template <class M>
    M& Manager() {
        static_assert(std::is_base_of_v<AUIManager, M>, "the UI manager derives from AUIManager");
        if (!m_manager)
            m_manager = &m_root->AddComponent<M>();
        return dynamic_cast<M&>(*m_manager);
    }

    template <class T> T& Panel() { return Screen<T>(*m_panelLayer, m_panels); }
    template <class T> T& Popup() { return Screen<T>(*m_popupLayer, m_popups); }
    template <class T> T& TopCanvas() { return Screen<T>(*m_topCanvasLayer, m_topCanvases); }

private:
    template <class T, class Base>
    T& Screen(Engine::GameObject& layer, std::vector<Base*>& registry) {
        static_assert(std::is_base_of_v<Base, T>, "a panel, popup or top canvas of the framework");
        Engine::GameObject& object = Engine::GameObject::Create(UITypeName(typeid(T)), &layer.transform());
        UILayout layout(object, *m_style);
        layout.Fill();
        T& screen = object.AddComponent<T>();
        if constexpr (requires { screen.BuildLayout(layout); })
            screen.BuildLayout(layout);
        registry.push_back(&screen);
        return screen;
    }
    Engine::GameObject& Layer(const std::string& name);
    void BuildProcessingOverlay();
    void BuildSounds();

    Engine::ConstructionScope m_scope; // first: the screens wake once the builder is done
    const UIStyle* m_style;
    Engine::GameObject* m_root;
    Engine::GameObject* m_panelLayer;
    Engine::GameObject* m_popupLayer;
    Engine::GameObject* m_topCanvasLayer;
    Engine::GameObject* m_overlayLayer;
    AUIManager* m_manager = nullptr;
    ProcessingPopup* m_processing = nullptr;
    std::vector<AUIPanel*> m_panels;
    std::vector<AUIPopup*> m_popups;
    std::vector<AUITopCanvas*> m_topCanvases;
};

} // namespace Zibbet::UI
