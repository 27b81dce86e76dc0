/*
 * Gives the base UI manager its main-scene behaviour; the downcast yields null when the scene
 * manager is of another type.
 */
#include "ui/MainSceneUIManager.h"

#include "ui/LeaveGamePopup.h"
#include "ui/MainSceneManager.h"

namespace Zibbet::Scene {

MainSceneManager* MainSceneUIManager::sceneManager() const {
    return dynamic_cast<MainSceneManager*>(UI::AUIManager::sceneManager());
}

void MainSceneUIManager::OnLeaveRootPanel() { OpenPopup<MainScene::UI::LeaveGamePopup>(); }

} // namespace Zibbet::Scene
