/*
 * Decides which screens of a scene are visible and where the back key leads. Awake files the
 * authored panels, popups and top canvases by type, and later calls look them up there; opening a
 * type that was not filed logs an error and returns null. Panels form a history: one is current,
 * and those it replaced wait in m_previousPanels. Popups report through the shared AUIPopup
 * events, so one opened or closed elsewhere still updates m_activePopup. The processing overlay
 * stands apart from both and takes the back key first.
 */
#include "ui/AUIManager.h"

#include "ui/ASceneManager.h"
#include "ui/AUIPanel.h"
#include "ui/AUIPopup.h"
#include "ui/AUITopCanvas.h"
#include "ui/ProcessingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Zibbet::UI {

namespace {

void Show(Engine::Component& screen) { screen.gameObject().SetActive(true); }
void Hide(Engine::Component& screen) { screen.gameObject().SetActive(false); }
bool IsShown(const Engine::Component& screen) { return screen.gameObject().activeSelf(); }

// Adds a screen under its key; a second screen with the same key is refused (the first stays).
template <class Screen>
bool AddUnique(std::map<UIType, Engine::Ref<Screen>>& registry, UIType key, Screen& screen, const std::string& owner) {
    if (!registry.emplace(key, &screen).second) {
        Engine::Log::Error(owner + " - " + UITypeName(key) + " is registered twice; the second one is ignored.");
        return false;
    }
    return true;
}

} // namespace

std::string AUIManager::ClassName() const { return UITypeName(typeid(*this)); }

void AUIManager::SetSceneManager(Scene::ASceneManager* sceneManager) { m_sceneManager = sceneManager; }

// ---------------------------------------------------------------------------- registration

void AUIManager::Awake() {
    RegisterPanels();
    RegisterPopups();
    RegisterTopCanvases();
    m_canvas = GetComponent<Engine::UI::Canvas>();
}

void AUIManager::RegisterPanels() {
    m_panelsByType.clear();
    m_previousPanels.Clear();
    for (const auto& entry : m_panels) {
        AUIPanel* panel = entry.get();
        if (!panel || !AddUnique(m_panelsByType, panel->GetType(), *panel, ClassName()))
            continue;
        panel->SetUIManager(this);
        Hide(*panel);
    }
}

void AUIManager::RegisterPopups() {
    m_popupsByType.clear();
    for (const auto& entry : m_popups) {
        AUIPopup* popup = entry.get();
        // Keyed by the object's runtime type, the same key OpenPopup builds from a reference; the
        // two must agree or the lookup fails.
        if (!popup || !AddUnique(m_popupsByType, UIType(typeid(*popup)), *popup, ClassName()))
            continue;
        popup->SetUIManager(this);
        Hide(*popup);
    }
    // Subscribed after the loop, so nothing the initial hiding sets off reaches this manager
    // through these two subscriptions. The events are static and shared between managers, which is
    // why the handlers check IsOwnPopup.
    AUIPopup::onPopupOpened.Add(this, &AUIManager::SetActivePopup);
    AUIPopup::onPopupClosed.Add(this, &AUIManager::OnPopupClosed);
}

// Top canvases keep their authored visibility.
void AUIManager::RegisterTopCanvases() {
    m_topCanvasesByType.clear();
    for (const auto& entry : m_topCanvases) {
        AUITopCanvas* topCanvas = entry.get();
        if (topCanvas && AddUnique(m_topCanvasesByType, topCanvas->GetType(), *topCanvas, ClassName()))
            topCanvas->SetUIManager(this);
    }
}

// The static events outlive this object; a subscription left behind would call into a destroyed
// manager.
void AUIManager::OnDestroy() {
    AUIPopup::onPopupOpened.Remove(this, &AUIManager::SetActivePopup);
    AUIPopup::onPopupClosed.Remove(this, &AUIManager::OnPopupClosed);
}

void AUIManager::Update() {
    if (Engine::Input::GetKeyDown(BACK_KEY))
        Back(false);
}

void AUIManager::ReportMissing(const char* kind, UIType type) const {
    Engine::Log::Error(ClassName() + " - Do not have " + kind + " [" + UITypeName(type) + "].");
}

AUIPanel* AUIManager::FindPanel(UIType type) const {
    const auto found = m_panelsByType.find(type);
    return found == m_panelsByType.end() ? nullptr : found->second.get();
}

AUIPopup* AUIManager::FindPopup(UIType type) const {
    const auto found = m_popupsByType.find(type);
    return found == m_popupsByType.end() ? nullptr : found->second.get();
}

AUITopCanvas* AUIManager::FindTopCanvas(UIType type) const {
    const auto found = m_topCanvasesByType.find(type);
    return found == m_topCanvasesByType.end() ? nullptr : found->second.get();
}

// ---------------------------------------------------------------------------- panels

AUIPanel* AUIManager::OpenPanel(AUIPanel& panel, bool pushHistory, bool additive) {
    return OpenPanel(panel.GetType(), pushHistory, additive);
}

// With A current, opening B with pushHistory hides A, puts it in the history and makes B current.
// With additive as well, A goes into the history but stays visible. Without pushHistory, A stays
// visible and is not recorded, so this call adds no way back to it. A panel opened while none is
// current becomes the root.
AUIPanel* AUIManager::OpenPanel(UIType type, bool pushHistory, bool additive) {
    AUIPanel* panel = FindPanel(type);
    if (!panel) {
        ReportMissing("panel", type);
        return nullptr;
    }
    if (AUIPanel* current = currentPanel()) {
        if (!additive && pushHistory)
            Hide(*current);
        if (pushHistory)
            m_previousPanels.Push(current->GetType());
    } else {
        m_rootPanel = panel;
    }
    Show(*panel);
    m_currentPanel = panel;
    return panel;
}

// Shows the panel without making it current or touching the history, so the opening adds no step
// for back to undo.
AUIPanel* AUIManager::OpenPanelAllTime(UIType type) {
    AUIPanel* panel = FindPanel(type);
    if (!panel) {
        ReportMissing("panel", type);
        return nullptr;
    }
    Show(*panel);
    return panel;
}

// Hides the panel and drops it from the history but chooses no successor: m_currentPanel keeps its
// value until ReOpenPreviousPanel or OpenPanel sets it.
void AUIManager::ClosePanel(UIType type) {
    AUIPanel* panel = FindPanel(type);
    if (!panel) {
        ReportMissing("panel", type);
        return;
    }
    // An empty history means there is no panel to fall back on, so the current one has to stay.
    if (m_previousPanels.Count() == 0 && panel == currentPanel()) {
        Engine::Log::Warning(ClassName() + " - You attempting to close manually the root panel");
        return;
    }
    if (IsShown(*panel))
        Hide(*panel);
    m_previousPanels.Remove(type);
}

AUIPanel* AUIManager::GetPanel(UIType type) const {
    AUIPanel* panel = FindPanel(type);
    if (!panel)
        ReportMissing("panel", type);
    return panel;
}

// One press is spent on one layer: the processing overlay, then the active popup, then the current
// panel. Panels are not reached while either of the others is up, even with force.
void AUIManager::Back(bool force) {
    if (isProcessing()) {
        CloseProcessingPopup();
        return;
    }
    if (AUIPopup* popup = activePopup()) {
        // A true answer asks for the close, which IsClosable can still refuse; the press is used
        // up in either case.
        if (popup->OnBackKey())
            CloseActivePopup(false);
        return;
    }
    // OnBackAction stands before force in the condition, so the panel is asked in both cases;
    // force only overrides its refusal.
    if (AUIPanel* current = currentPanel(); current && !current->OnBackAction() && !force)
        return;
    if (m_previousPanels.Count() > 0)
        OnBackPreviousPanel();
    else
        OnLeaveRootPanel();
}

void AUIManager::OnLeaveRootPanel() {
    if (Scene::ASceneManager* scene = sceneManager())
        scene->OnQuit();
}

void AUIManager::OnBackPreviousPanel() { ReOpenPreviousPanel(); }

// With A and B in the history and C current, closing C leaves both entries, the pop yields B, and
// A remains for the next press.
void AUIManager::ReOpenPreviousPanel() {
    AUIPanel* leaving = currentPanel();
    if (leaving)
        ClosePanel(leaving->GetType());
    // Closing removed the leaving panel's first entry from the history; when that was the only
    // entry (the panel had been reopened over itself), going back returns to that same panel.
    const std::optional<UIType> previous = m_previousPanels.Pop();
    AUIPanel* panel = previous ? FindPanel(*previous) : leaving;
    if (!panel)
        return;
    if (!IsShown(*panel))
        Show(*panel);
    m_currentPanel = panel;
}

// With the history emptied, back at this panel leads to OnLeaveRootPanel, and ClosePanel refuses
// to close it until another panel is pushed over it.
void AUIManager::SetCurrentPanelAsRoot() {
    m_previousPanels.Clear();
    m_rootPanel = m_currentPanel;
}

// ---------------------------------------------------------------------------- popups

AUIPopup* AUIManager::OpenPopup(AUIPopup& popup) { return OpenPopup(UIType(typeid(popup))); }

AUIPopup* AUIManager::OpenPopup(UIType type) {
    AUIPopup* popup = FindPopup(type);
    if (!popup) {
        ReportMissing("popup", type);
        return nullptr;
    }
    if (!IsShown(*popup))
        Show(*popup); // its enable hook announces it, and SetActivePopup makes it the active one
    return popup;
}

bool AUIManager::IsOwnPopup(const AUIPopup* popup) const {
    return std::any_of(m_popups.begin(), m_popups.end(), [&](const auto& entry) { return entry.get() == popup; });
}

void AUIManager::SetActivePopup(AUIPopup* popup) {
    if (!popup || !IsOwnPopup(popup) || popup == activePopup())
        return;
    // The old popup is read and closed before the new one is stored; the other way round,
    // activePopup() would return the newcomer and close that instead.
    if (AUIPopup* previous = activePopup())
        previous->Close();
    m_activePopup = popup;
}

void AUIManager::OnPopupClosed(AUIPopup* popup) {
    if (!popup || !IsOwnPopup(popup))
        return;
    // A popup other than the active one may report its close here, so the pointer is cleared only
    // on a match.
    if (popup == activePopup())
        m_activePopup.Reset();
    if (IsShown(*popup))
        Hide(*popup);
    // A current panel that was hidden while the popup was up becomes visible again.
    if (AUIPanel* current = currentPanel(); current && !IsShown(*current))
        Show(*current);
}

void AUIManager::CloseActivePopup(bool forceClose) {
    AUIPopup* popup = activePopup();
    if (!popup || (!forceClose && !popup->IsClosable()))
        return;
    popup->Close();
    m_activePopup.Reset();
}

// Also works for a popup that is not the active one, and unlike CloseActivePopup it does not ask
// IsClosable.
void AUIManager::ClosePopup(UIType type) {
    AUIPopup* popup = FindPopup(type);
    if (!popup) {
        ReportMissing("popup", type);
        return;
    }
    if (IsShown(*popup))
        popup->Close();
    if (popup == activePopup())
        m_activePopup.Reset();
}

AUIPopup* AUIManager::GetPopup(UIType type) const {
    AUIPopup* popup = FindPopup(type);
    if (!popup)
        ReportMissing("popup", type);
    return popup;
}

// ---------------------------------------------------------------------------- processing overlay

void AUIManager::OpenProcessingPopup(const std::string& message) {
    // The overlay is optional: with none set, opening does nothing and isProcessing stays false,
    // so back goes on to the popups.
    if (!m_processingPopup)
        return;
    Show(*m_processingPopup);
    m_processingPopup->SetMessage(message);
}

void AUIManager::CloseProcessingPopup() {
    Engine::Log::Info("processingPopup must close !!!");
    if (m_processingPopup)
        Hide(*m_processingPopup);
    Engine::Log::Info("processingPopup closed !!!");
}

bool AUIManager::isProcessing() const { return m_processingPopup && IsShown(*m_processingPopup); }

// ---------------------------------------------------------------------------- top canvases

AUITopCanvas* AUIManager::ShowTopCanvas(AUITopCanvas& topCanvas) { return ShowTopCanvas(topCanvas.GetType()); }

// Top canvases are switched through SetVisible and take no part in the panel history, so back
// passes them by.
AUITopCanvas* AUIManager::ShowTopCanvas(UIType type) {
    AUITopCanvas* topCanvas = FindTopCanvas(type);
    if (!topCanvas) {
        ReportMissing("topCanvas", type);
        return nullptr;
    }
    topCanvas->SetVisible(true);
    return topCanvas;
}

void AUIManager::HideTopCanvas(UIType type) {
    AUITopCanvas* topCanvas = FindTopCanvas(type);
    if (!topCanvas) {
        ReportMissing("topCanvas", type);
        return;
    }
    topCanvas->SetVisible(false);
}

AUITopCanvas* AUIManager::GetTopCanvas(UIType type) const {
    AUITopCanvas* topCanvas = FindTopCanvas(type);
    if (!topCanvas)
        ReportMissing("topCanvas", type);
    return topCanvas;
}

} // namespace Zibbet::UI
