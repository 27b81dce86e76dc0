#pragma once

namespace Zibbet::Scene {
class MainSceneManager;
class MainSceneUIManager;
}

namespace Zibbet::Scene::MainScene::UI {

// Composes the main scene: the camera, the screen fade, the game manager with its store review,
// and the UI with every screen the menus open. The scene manager opens the main menu once the
// configuration has its remote values.
class MainSceneBuilder {
public:
    struct Built {
        MainSceneManager* sceneManager = nullptr;
        MainSceneUIManager* ui = nullptr;
    };
    struct Options {
        bool cheatMenu = false; // developers only: a player's game never has it
    };
    static Built Build();
    static Built Build(Options options);
};

} // namespace Zibbet::Scene::MainScene::UI
