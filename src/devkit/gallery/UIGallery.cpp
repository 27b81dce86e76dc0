/*
 * Assembles a gallery scene and then opens one requested view in it. Build stores the entries,
 * creates the managers and screens, and leaves the view and entry index on a new gallery
 * component. Start later reads those two fields and opens the matching screen through the scene's
 * UI manager. The entry list is static, so another Build replaces it for every gallery.
 */
#include "devkit/gallery/UIGallery.h"

#include "ui/InformationPopup.h"
#include "ui/LeaveGamePopup.h"
#include "ui/MainSceneManager.h"
#include "ui/UIBuilder.h"
#include "devkit/gallery/GalleryDetailsPanel.h"
#include "devkit/gallery/GalleryPanel.h"
#include "devkit/gallery/GallerySamplesPanel.h"
#include "devkit/gallery/GalleryTopCanvas.h"

#include "core/ApplicationManager.h"

namespace Zibbet::UI {

void UIGallery::Build(View view, std::vector<Entry> entries, std::size_t entry) {
    // Stored first, because the loop below reads the static list and Start indexes it later.
    s_entries = std::move(entries);
    Engine::ConstructionScope scope;
    if (!ApplicationManager::isInitialized())
        Engine::GameObject::Create("ApplicationManager").AddComponent<ApplicationManager>();

    Scene::MainSceneUIManager* manager = nullptr;
    {
        UIBuilder ui("GalleryUI");
        manager = &ui.Manager<Scene::MainSceneUIManager>();
        ui.Panel<GalleryPanel>();
        ui.Panel<GalleryDetailsPanel>();
        ui.Panel<GallerySamplesPanel>();
        ui.Popup<InformationPopup>();
        ui.Popup<Scene::MainScene::UI::LeaveGamePopup>();
        ui.TopCanvas<GalleryTopCanvas>();
        // The entries' screens go into the same builder as the gallery's own, so both end up under
        // one UI manager.
        for (const Entry& added : s_entries)
            if (added.addScreens)
                added.addScreens(ui);
    }
    auto& sceneManager = Engine::GameObject::Create("MainSceneManager").AddComponent<Scene::MainSceneManager>();
    sceneManager.m_UIManager = manager;
    sceneManager.SetMainPanel<GalleryPanel>();
    sceneManager.SetCurrencyBar<GalleryTopCanvas>();
    auto& gallery = Engine::GameObject::Create("UIGallery").AddComponent<UIGallery>();
    gallery.m_view = view;
    gallery.m_entry = entry;
}

void UIGallery::Start() {
    // A scene manager of another type, or none, gives null here, and Start then opens nothing.
    auto* scene = dynamic_cast<Scene::MainSceneManager*>(ApplicationManager::currentSceneManager());
    Scene::MainSceneUIManager* ui = scene ? scene->UI() : nullptr;
    if (!ui)
        return;
    // The gallery awaits no remote values: its menu opens at once, and a configuration that
    // completes later (the publisher layer starts on first use) does not open it a second time.
    ApplicationManager::config().onInitialized.Remove(scene, &Scene::MainSceneManager::InitMainPanel);
    if (!ui->currentPanel())
        scene->InitMainPanel();
    switch (m_view) {
    case View::Panel: break;
    case View::Details: ui->OpenPanel<GalleryDetailsPanel>(); break;
    case View::Popup:
        // The sample popup is shown by the gallery panel itself, so this view needs that panel to
        // exist.
        if (auto* panel = ui->GetPanel<GalleryPanel>())
            panel->ShowSamplePopup();
        break;
    case View::Confirmation: ui->OpenPopup<Scene::MainScene::UI::LeaveGamePopup>(); break;
    case View::Processing: ui->OpenProcessingPopup(Scene::MainSceneManager::LOADING_AD_MESSAGE); break;
    case View::Entry:
        // An index past the end or an entry without an open callback leaves just the main panel
        // showing.
        if (m_entry < s_entries.size() && s_entries[m_entry].open)
            s_entries[m_entry].open(*ui);
        break;
    }
}

} // namespace Zibbet::UI
