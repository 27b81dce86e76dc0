#pragma once

#include "ui/Stack.h"
#include "ui/UIType.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::UI {
class Canvas;
}

namespace Zibbet::Scene {
class ASceneManager;
}

namespace Zibbet::UI {

class AUIPanel;
class AUIPopup;
class AUITopCanvas;
class ProcessingPopup;

// Owns the screens of one scene and the rules that tie them together: one current panel with a
// back history of panel classes, at most one active popup over it, independent top canvases and
// the processing overlay. Screens are addressed by class:
//   ui.OpenPanel<StatsPanel>();   ui.OpenPopup<SettingsPopup>();   ui.Back();
// Asking for a class that is not registered is a programming error: it is logged as an error and
// nothing changes (the generic forms then return null).
class AUIManager : public Engine::Component {
public:
    template <class T> using Stack = UI::Stack<T>;

    // Authored; empty entries are skipped.
    std::vector<Engine::Ref<AUIPanel>> m_panels;
    std::vector<Engine::Ref<AUIPopup>> m_popups;
    std::vector<Engine::Ref<AUITopCanvas>> m_topCanvases;
    Engine::Ref<ProcessingPopup> m_processingPopup;

    Scene::ASceneManager* sceneManager() const { return m_sceneManager.get(); }
    void SetSceneManager(Scene::ASceneManager* sceneManager);

    const std::map<UIType, Engine::Ref<AUIPanel>>& panels() const { return m_panelsByType; }
    const std::map<UIType, Engine::Ref<AUIPopup>>& popups() const { return m_popupsByType; }
    const std::map<UIType, Engine::Ref<AUITopCanvas>>& topCanvases() const { return m_topCanvasesByType; }
    const Stack<UIType>& previousPanels() const { return m_previousPanels; }
    AUIPanel* currentPanel() const { return m_currentPanel.get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.get(); }
    AUIPopup* activePopup() const { return m_activePopup.get(); }
    Engine::UI::Canvas* canvas() const { return m_canvas.get(); }

    // Panels
    template <class T> T* OpenPanel(bool pushHistory = true, bool additive = false) {
        return dynamic_cast<T*>(OpenPanel(UIType(typeid(T)), pushHistory, additive));
    }
    AUIPanel* OpenPanel(AUIPanel& panel, bool pushHistory = true, bool additive = false);
    AUIPanel* OpenPanel(UIType type, bool pushHistory, bool additive);
    // Shows a panel beside the current one without touching the current panel or the history.
    template <class T> T* OpenPanelAllTime() { return dynamic_cast<T*>(OpenPanelAllTime(UIType(typeid(T)))); }
    AUIPanel* OpenPanelAllTime(UIType type);
    template <class T> void ClosePanel() { ClosePanel(UIType(typeid(T))); }
    void ClosePanel(UIType type);
    template <class T> T* GetPanel() const { return dynamic_cast<T*>(GetPanel(UIType(typeid(T)))); }
    AUIPanel* GetPanel(UIType type) const;

    // Back navigation: the processing overlay, then the active popup, then the panel history,
    // and at the root OnLeaveRootPanel.
    void Back(bool force = false);
    // Forgets the history: the current panel becomes the root (after returning from a match).
    void SetCurrentPanelAsRoot();

    // Popups
    template <class T> T* OpenPopup() { return dynamic_cast<T*>(OpenPopup(UIType(typeid(T)))); }
    AUIPopup* OpenPopup(AUIPopup& popup);
    AUIPopup* OpenPopup(UIType type);
    template <class T> void ClosePopup() { ClosePopup(UIType(typeid(T))); }
    void ClosePopup(UIType type);
    void CloseActivePopup(bool forceClose = false);
    template <class T> T* GetPopup() const { return dynamic_cast<T*>(GetPopup(UIType(typeid(T)))); }
    AUIPopup* GetPopup(UIType type) const;

    // The processing overlay
    void OpenProcessingPopup(const std::string& message);
    void CloseProcessingPopup();
    bool isProcessing() const;

    // Top canvases
    template <class T> T* ShowTopCanvas() { return dynamic_cast<T*>(ShowTopCanvas(UIType(typeid(T)))); }
    AUITopCanvas* ShowTopCanvas(AUITopCanvas& topCanvas);
    AUITopCanvas* ShowTopCanvas(UIType type);
    template <class T> void HideTopCanvas() { HideTopCanvas(UIType(typeid(T))); }
    void HideTopCanvas(UIType type);
    template <class T> T* GetTopCanvas() const { return dynamic_cast<T*>(GetTopCanvas(UIType(typeid(T)))); }
    AUITopCanvas* GetTopCanvas(UIType type) const;

    // The hardware back key: Escape on the desktop.
    static constexpr const char* BACK_KEY = "Escape";

    void Awake() override;
    void Start() override {}
    // Reads the back key.
    void Update() override;
    void OnDestroy() override;
    virtual void OnLeaveRootPanel();
    virtual void OnBackPreviousPanel();

protected:
    AUIManager() = default;
    void ReOpenPreviousPanel();
    // "MainSceneUIManager", the prefix of this manager's log lines.
    std::string ClassName() const;

private:
    void RegisterPanels();
    void RegisterPopups();
    void RegisterTopCanvases();
    void SetActivePopup(AUIPopup* popup);
    void OnPopupClosed(AUIPopup* popup);
    AUIPanel* FindPanel(UIType type) const;
    AUIPopup* FindPopup(UIType type) const;
    AUITopCanvas* FindTopCanvas(UIType type) const;
    void ReportMissing(const char* kind, UIType type) const;
    bool IsOwnPopup(const AUIPopup* popup) const;

    Engine::Ref<Scene::ASceneManager> m_sceneManager;
    std::map<UIType, Engine::Ref<AUIPanel>> m_panelsByType;
    std::map<UIType, Engine::Ref<AUIPopup>> m_popupsByType;
    std::map<UIType, Engine::Ref<AUITopCanvas>> m_topCanvasesByType;
    Stack<UIType> m_previousPanels;
    Engine::Ref<AUIPanel> m_currentPanel;
    Engine::Ref<AUIPanel> m_rootPanel;
    Engine::Ref<AUIPopup> m_activePopup;
    Engine::Ref<Engine::UI::Canvas> m_canvas;
};

} // namespace Zibbet::UI
