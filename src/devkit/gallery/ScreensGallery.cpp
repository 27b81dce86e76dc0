#include "devkit/gallery/ScreensGallery.h"

#include "screens/menu/ChristmasPopup.h"
#include "screens/missions/DailyRewardsInterface.h"
#include "screens/menu/MainPanel.h"
#include "screens/bonus/MoneyBonusPanel.h"
#include "screens/MoneyTopCanvas.h"
#include "screens/menu/RatingPopup.h"
#include "screens/menu/SelectFlagPopup.h"
#include "screens/menu/SettingsPopup.h"
#include "screens/missions/StatsPanel.h"

#include "core/ApplicationManager.h"
#include "match/FXManager.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "ui/AUIManager.h"
#include "ui/UIBuilder.h"
#include "devkit/gallery/UIGallery.h"
#include "devkit/gallery/GalleryTopCanvas.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/World.h"

namespace Zibbet::Scene::MainScene::UI {

using Zibbet::UI::AUIManager;
using Zibbet::UI::UIBuilder;
using Zibbet::UI::UIGallery;

namespace {

constexpr int FIRST_MATCH_LEVEL = 1;
constexpr int FIRST_BONUS_LEVEL = 4;

void AddScreens(UIBuilder& ui) {
    // The match screen and the result popups come with their own gallery entries.
    // The menu's own calendar keeps the player's days and would pop up over the samples; the
    // gallery shows a calendar of its own.
    MainPanel& menu = ui.Panel<MainPanel>();
    if (menu.dailyRewardinterface)
        menu.dailyRewardinterface->gameObject().SetActive(false);
    ui.Panel<StatsPanel>();
    ui.Panel<MoneyBonusPanel>();
    ui.Popup<SettingsPopup>();
    ui.Popup<SelectFlagPopup>();
    ui.Popup<RatingPopup>();
    ui.Popup<ChristmasPopup>();
    ui.TopCanvas<MoneyTopCanvas>();
    // The menu stands over the stadium of the next match, as in the game, and the bonus panel over
    // its stage.
    if (!GameManager::Instance())
        Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    if (!FXManager::Instance())
        FXManager::Build();
    if (!Engine::Camera::main()) {
        auto& camera = Engine::GameObject::Create("Main Camera");
        camera.AddComponent<Engine::Camera>();
        camera.AddComponent<Engine::CameraBrain>();
    }
    const auto& levels = ApplicationManager::assets().Levels(ApplicationManager::config().game.cohortGameplayType);
    if (!levels.empty() && !Engine::World::Current().HasTemplate(levels.front()))
        MatchTemplates::RegisterAll(Engine::World::Current(), ApplicationManager::assets());
}

// The campaign level behind the screen: a match's stadium or the first bonus stage.
void LoadStage(bool bonus) {
    if (GameManager* manager = GameManager::Instance())
        manager->LoadLevel(bonus ? FIRST_BONUS_LEVEL : FIRST_MATCH_LEVEL);
}

// A player a few matches in; `named` gives them a name and a home federation.
void SamplePlayer(bool named) {
    GameDatas& datas = ApplicationManager::datas();
    datas.SetPlayerName(named ? "ALEX" : "");
    datas.SetSelectedFederationIndex(named ? 7 : -1);
    datas.SetPlayerRank(named ? 6 : 1);
    datas.SetSoftCurrency(named ? 1250 : 0);
}

MainPanel* OpenMenu(AUIManager& ui, bool named) {
    SamplePlayer(named);
    LoadStage(false);
    ApplicationManager::config().application.dailyReward = 1; // the calendar is on, as the game ships
    ui.HideTopCanvas<Zibbet::UI::GalleryTopCanvas>();
    MainPanel* menu = ui.OpenPanel<MainPanel>();
    if (menu) {
        menu->Init();
        menu->RefreshNameUI();
    }
    return menu;
}

template <class Popup>
Popup* OpenOverMenu(AUIManager& ui) {
    OpenMenu(ui, true);
    return ui.OpenPopup<Popup>();
}

// A bonus stage two targets in, one bag thrown; or its payout.
void OpenMoneyBonus(AUIManager& ui, bool payout) {
    SamplePlayer(true);
    LoadStage(true);
    ui.HideTopCanvas<Zibbet::UI::GalleryTopCanvas>();
    MoneyBonusPanel* panel = ui.OpenPanel<MoneyBonusPanel>();
    if (!panel)
        return;
    panel->UpdateMoneyText(25.0f, glm::vec3(0.0f, 0.0f, 16.0f));
    panel->UpdateMoneyText(15.0f, glm::vec3(0.0f, 0.0f, 19.0f));
    panel->OnCornbagLanded(nullptr, true, 0.5f);
    if (payout)
        panel->OnBonusStageFinished();
}

} // namespace

std::vector<UIGallery::Entry> ScreensGallery::Entries() {
    std::vector<UIGallery::Entry> entries;
    entries.push_back({"FIRST START", AddScreens, [](AUIManager& ui) { OpenMenu(ui, false); }});
    entries.push_back({"MENU READY", nullptr, [](AUIManager& ui) {
                           ApplicationManager::config().game.searchDelayRnd = {0.0f, 0.0f}; // the opponent is found at once
                           if (MainPanel* menu = OpenMenu(ui, true)) {
                               menu->OnEnemyFound(nullptr);
                               // The day's calendar prize is waiting behind its button.
                               if (menu->dailyRewardinterface && menu->dailyRewardinterface->notificationIcon)
                                   menu->dailyRewardinterface->notificationIcon->SetActive(true);
                           }
                       }});
    entries.push_back({"SETTINGS", nullptr, [](AUIManager& ui) { OpenOverMenu<SettingsPopup>(ui); }});
    entries.push_back({"RATING", nullptr, [](AUIManager& ui) { OpenOverMenu<RatingPopup>(ui); }});
    entries.push_back({"RATE US", nullptr, [](AUIManager& ui) {
                           if (auto* rating = OpenOverMenu<RatingPopup>(ui))
                               rating->OpenRatePanel();
                       }});
    entries.push_back({"HOLIDAYS", nullptr, [](AUIManager& ui) { OpenOverMenu<ChristmasPopup>(ui); }});
    entries.push_back({"FLAGS", nullptr, [](AUIManager& ui) { OpenOverMenu<SelectFlagPopup>(ui); }});
    entries.push_back({"MONEY BONUS", nullptr, [](AUIManager& ui) { OpenMoneyBonus(ui, false); }});
    entries.push_back({"MONEY BONUS PAYOUT", nullptr, [](AUIManager& ui) { OpenMoneyBonus(ui, true); }});
    return entries;
}

} // namespace Zibbet::Scene::MainScene::UI
