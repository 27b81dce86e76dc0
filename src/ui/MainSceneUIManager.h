#pragma once

#include "ui/AUIManager.h"

namespace Zibbet::Scene {

class MainSceneManager;

// The main scene's UI manager: back at the root panel asks whether to leave the game.
class MainSceneUIManager : public UI::AUIManager {
public:
    MainSceneManager* sceneManager() const;
    void OnLeaveRootPanel() override;
};

} // namespace Zibbet::Scene
