#include "ui/ASceneManager.h"

#include "ui/AUIManager.h"

#include "core/ApplicationManager.h"

#include "engine/core/World.h"

namespace Zibbet::Scene {

UI::AUIManager* ASceneManager::UI() const { return m_UIManager.get(); }

void ASceneManager::Awake() {
    if (!ApplicationManager::isInitialized()) {
        // Opened on its own (a developer starting from this scene): the game always starts
        // through the initial scene, which builds the application manager.
        Engine::World::Current().LoadScene(static_cast<int>(Scene::InitScene));
        return;
    }
    ApplicationManager::SetCurrentSceneManager(this);
    if (m_UIManager)
        m_UIManager->SetSceneManager(this);
}

} // namespace Zibbet::Scene
