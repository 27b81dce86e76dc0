/*
 * Assembles a gallery scene in two phases. Build creates the application manager if needed,
 * registers panels, popups and the screens listed in ScreenEntries, then creates the scene manager
 * and a UIGallery that remembers the requested view. Start later finds that scene manager through
 * ApplicationManager, opens the main panel and puts the requested view over it. Screens have to be
 * in ScreenEntries before Build runs, since it reads the list once.
 */
#include "ui/UIGallery.h"

#include "ui/InformationPopup.h"
#include "ui/LeaveGamePopup.h"
#include "ui/MainSceneManager.h"
#include "ui/UIBuilder.h"
#include "ui/gallery/GalleryDetailsPanel.h"
#include "ui/gallery/GalleryPanel.h"
#include "ui/gallery/GalleryTopCanvas.h"

#include "core/ApplicationManager.h"

namespace Zibbet::UI {

// The list is created on the first call, so code running during static initialisation can add
// entries in any order.
std::vector<UIGallery::ScreenEntry>& UIGallery::ScreenEntries() {
    static std::vector<ScreenEntry> entries;
    return entries;
}

void UIGallery::Build(View view, std::size_t screenIndex) {
    Engine::ConstructionScope scope;
    if (!ApplicationManager::isInitialized())
        Engine::GameObject::Create("ApplicationManager").AddComponent<ApplicationManager>();

    Scene::MainSceneUIManager* manager = nullptr;
    {
        // The builder's life ends with this block, before the scene manager is created; only the
        // manager pointer is carried out of it.
        UIBuilder ui("GalleryUI");
        manager = &ui.Manager<Scene::MainSceneUIManager>();
        ui.Panel<GalleryPanel>();
        ui.Panel<GalleryDetailsPanel>();
        ui.Popup<InformationPopup>();
        ui.Popup<Scene::MainScene::UI::LeaveGamePopup>();
        ui.TopCanvas<GalleryTopCanvas>();
        for (const ScreenEntry& entry : ScreenEntries())
            if (entry.add)
                entry.add(ui);
    }
    auto& sceneManager = Engine::GameObject::Create("MainSceneManager").AddComponent<Scene::MainSceneManager>();
    sceneManager.m_UIManager = manager;
    sceneManager.SetMainPanel<GalleryPanel>();
    auto& gallery = Engine::GameObject::Create("UIGallery").AddComponent<UIGallery>();
    // Start reads both fields, so they have to be set before the component's first frame.
    gallery.m_view = view;
    gallery.m_screenIndex = screenIndex;
}

void UIGallery::Start() {
    auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
    Scene::MainSceneUIManager* ui = scene ? scene->UI() : nullptr;
    if (!ui)
        return;
    // The gallery awaits no remote values: its menu opens at once, and a configuration that
    // completes later (the publisher layer starts on first use) does not open it a second time.
    ApplicationManager::config().onInitialized.Remove(scene, &Scene::MainSceneManager::InitMainPanel);
    // A panel that is already open means the menu came up earlier, and it is not opened again.
    if (!ui->currentPanel())
        scene->InitMainPanel();
    switch (m_view) {
    case View::Panel: break;
    case View::Details: ui->OpenPanel<GalleryDetailsPanel>(); break;
    case View::Popup:
        if (auto* panel = ui->GetPanel<GalleryPanel>())
            panel->ShowSamplePopup();
        break;
    case View::Confirmation: ui->OpenPopup<Scene::MainScene::UI::LeaveGamePopup>(); break;
    case View::Processing: ui->OpenProcessingPopup(Scene::MainSceneManager::LOADING_AD_MESSAGE); break;
    case View::Screen:
        // An index past the end or an entry without `open` leaves just the main panel showing.
        if (m_screenIndex < ScreenEntries().size() && ScreenEntries()[m_screenIndex].open)
            ScreenEntries()[m_screenIndex].open(*ui);
        break;
    }
}

} // namespace Zibbet::UI
