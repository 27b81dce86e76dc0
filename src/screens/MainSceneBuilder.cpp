/*
 * Assembles the main scene in code and returns pointers to its scene manager and UI manager. The
 * camera, the effects and the game manager come first, then the UI with its panels, popups and top
 * canvases. The scene manager is created last, because it is given the finished UI manager and
 * told which types serve as main panel, match panel and currency bar.
 */
#include "screens/MainSceneBuilder.h"

#include "screens/menu/ChristmasPopup.h"
#include "screens/menu/CheatMenuCanvas.h"
#include "screens/missions/DailyItemUnlockPopup.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/hud/GamePanel.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/menu/MainPanel.h"
#include "screens/bonus/MoneyBonusPanel.h"
#include "screens/MoneyTopCanvas.h"
#include "screens/menu/OptionsTopCanvas.h"
#include "screens/menu/RatingPopup.h"
#include "screens/menu/SelectFlagPopup.h"
#include "screens/menu/SettingsPopup.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/missions/StatsPanel.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"
#include "screens/endmatch/WinPopup.h"

#include "core/AppReview.h"
#include "match/GameManager.h"
#include "match/FXManager.h"
#include "ui/LeaveGamePopup.h"
#include "ui/MainSceneManager.h"
#include "ui/UIBuilder.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"

namespace Zibbet::Scene::MainScene::UI {

// Default options leave cheatMenu false, so this overload builds the scene without the cheat
// canvas.
MainSceneBuilder::Built MainSceneBuilder::Build() { return Build(Options{}); }

MainSceneBuilder::Built MainSceneBuilder::Build(Options options) {
    // Declared first and therefore destroyed last: the scope covers all objects created below and
    // ends only after the scene manager has been wired.
    Engine::ConstructionScope scope;
    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.AddComponent<Engine::CameraBrain>();
    FXManager::Build();
    auto& managerObject = Engine::GameObject::Create("GameManager");
    managerObject.AddComponent<GameManager>();
    managerObject.AddComponent<AppReview>(); // the ledger asks it after the wins that earn a prompt

    Built built;
    {
        // The builder lives only inside this block, so it is destroyed before the scene manager is
        // created. From then on only the manager pointer kept in built.ui is used.
        Zibbet::UI::UIBuilder ui("MainSceneUI");
        built.ui = &ui.Manager<MainSceneUIManager>();
        ui.Panel<MainPanel>();
        ui.Panel<GamePanel>();
        ui.Panel<ShopV2Panel>();
        ui.Panel<StatsPanel>();
        ui.Panel<TournamentPanel>();
        ui.Panel<MoneyBonusPanel>();
        ui.Popup<SettingsPopup>();
        ui.Popup<SelectFlagPopup>();
        ui.Popup<RatingPopup>();
        ui.Popup<ChristmasPopup>();
        ui.Popup<UnlockTournamentPopup>();
        ui.Popup<ItemUnlockPopup>(); // the missions' prizes
        ui.Popup<DailyItemUnlockPopup>();
        ui.Popup<WinPopup>();
        ui.Popup<LosePopup>();
        ui.Popup<LeaveGamePopup>();
        ui.TopCanvas<MoneyTopCanvas>();
        ui.TopCanvas<OptionsTopCanvas>();
        if (options.cheatMenu)
            ui.TopCanvas<CheatMenuCanvas>();
    }
    auto& sceneManager = Engine::GameObject::Create("MainSceneManager").AddComponent<MainSceneManager>();
    // The UI manager and the three screen types are set while the construction scope is still
    // open.
    sceneManager.m_UIManager = built.ui;
    sceneManager.SetMainPanel<MainPanel>();
    sceneManager.SetMatchPanel<GamePanel>();
    sceneManager.SetCurrencyBar<MoneyTopCanvas>();
    built.sceneManager = &sceneManager;
    return built;
}

} // namespace Zibbet::Scene::MainScene::UI
