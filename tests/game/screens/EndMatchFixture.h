#pragma once

// The main scene as the result screens meet it: the application core with the shipped catalogue,
// the game manager with a loaded level, the screen fade, the scene's managers and the result
// popups, a main menu and a match HUD that count how they are opened, and a finger.
#include "game/ui/UIFrameworkFixture.h"

#include "content/GameAssetsLoader.h"
#include "core/RatePrompt.h"
#include "core/RatePromptWindow.h"
#include "match/ClassicLevel.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "match/FXManager.h"
#include "screens/missions/DailyItemUnlockPopup.h"
#include "screens/hud/GamePanel.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/endmatch/WinPopup.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXMediationManager.h"

// The match HUD as the retry opens it.
class MatchHudPanel : public Zibbet::UI::AUIPanel {
public:
    // Counts the calls, so a retry that opens the HUD twice shows up as 2 where a flag would hide
    // it.
    int shown = 0;
    void ShowHUD() { ++shown; }
};

// The rate prompt's window, counting how often the prompt shows it.
class CountingRatePromptWindow : public Zibbet::RatePromptWindow {
public:
    int shown = 0;
    void ShowRatePromptWindow() override { ++shown; }
};

class EndMatchFixture : public UIFrameworkFixture {
protected:
    using WinPopup = Zibbet::Scene::MainScene::UI::WinPopup;
    using LosePopup = Zibbet::Scene::MainScene::UI::LosePopup;
    using ItemUnlockPopup = Zibbet::Scene::MainScene::UI::ItemUnlockPopup;
    using DailyItemUnlockPopup = Zibbet::Scene::MainScene::UI::DailyItemUnlockPopup;
    using GamePanel = Zibbet::Scene::MainScene::UI::GamePanel;

    void SetUp() override {
        UIFrameworkFixture::SetUp();
        assets = Zibbet::GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
        Zibbet::MatchTemplates::RegisterAll(*world, assets);
        {
            Engine::ConstructionScope scope;
            auto& application = Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>();
            application.m_gameAssets = &assets;
            auto& camera = Engine::GameObject::Create("Main Camera");
            camera.AddComponent<Engine::Camera>();
            camera.AddComponent<Engine::CameraBrain>();
            fader = &Zibbet::FXManager::Build();
            manager = &Engine::GameObject::Create("GameManager").AddComponent<Zibbet::GameManager>();
        }
        runner->StepFrames(1);
        Zibbet::ApplicationManager::config().OnRemoteSettingsUpdate();
        {
            Zibbet::UI::UIBuilder builder("MainSceneUI");
            ui = &builder.Manager<Zibbet::Scene::MainSceneUIManager>();
            builder.Panel<MainPanel>();
            builder.Panel<MatchHudPanel>();
            builder.Panel<GamePanel>();
            builder.Popup<WinPopup>();
            builder.Popup<LosePopup>();
            builder.Popup<ItemUnlockPopup>();
            builder.Popup<DailyItemUnlockPopup>();
            builder.TopCanvas<MoneyTopCanvas>();
            AddScreens(builder);
            scene = &Engine::GameObject::Create("MainSceneManager").AddComponent<Zibbet::Scene::MainSceneManager>();
            scene->m_UIManager = ui;
            scene->SetMainPanel<MainPanel>();
            scene->SetMatchPanel<MatchHudPanel>();
            scene->SetCurrencyBar<MoneyTopCanvas>();
        }
        runner->StepFrames(1);
        // The start-up configures the rate prompt once the save has loaded; after that its own
        // conditions are made to hold, so each request for the prompt shows the window.
        auto& prompt = Zibbet::RatePrompt::Instance();
        ASSERT_TRUE(RunUntil([&] { return prompt.initialized(); }, 1.0));
        prompt.minimumLaunchCount = 0;
        prompt.delayAfterInstallHours = 0.0f;
        prompt.settings.delayAfterLaunchHours = 0.0f;
        prompt.SetWindow(&ratePrompts);
        coinsListener = Zibbet::ApplicationManager::onCoinsChange.Add(
            [this](std::uint64_t before, std::uint64_t after) { coinChanges.emplace_back(before, after); });
    }

    // More screens of the main scene, for the tests of those screens.
    virtual void AddScreens(Zibbet::UI::UIBuilder&) {}

    void TearDown() override {
        coinsListener.End();
        adListener.End();
        Zibbet::RatePrompt::Instance().ClearWindow(&ratePrompts);
        Zibbet::RatePrompt::Instance().Reset();
        UIFrameworkFixture::TearDown();
    }

    static Zibbet::GameDatas& Datas() { return Zibbet::ApplicationManager::datas(); }
    static Zibbet::GameConfig::GameSettings& Game() { return Zibbet::ApplicationManager::config().game; }

    // Null while no level is current, and also when the current one is not a ClassicLevel. The
    // load helpers poll it for that reason.
    Zibbet::ClassicLevel* Level() const { return dynamic_cast<Zibbet::ClassicLevel*>(manager->CurrentLevel()); }
    void LoadCampaignLevel(int index) {
        manager->LoadLevel(index);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }, 2.0));
        ASSERT_EQ(manager->CurrentLevelIndex(), index);
    }
    // A tournament match against federation `federation` of the national map.
    void LoadTournamentLevel(int federation) {
        // Works on a copy of the first shipped level, so the catalogue itself keeps its template
        // name and level type. The catalogue must hold at least one level.
        Zibbet::LevelDefinition definition = assets.levelDefinitions.front();
        definition.templateName = "Level/TournamentForTest";
        definition.levelType = Zibbet::LevelType::TournamentLevel;
        Zibbet::MatchTemplates::RegisterLevel(*world, definition);
        // The map and the opponent are stored before the load, so they are in place while the
        // level is set up.
        Datas().SetTournamentModeIsInternational(false);
        Datas().SetLastRndOpponentFederationIndex(federation);
        manager->LoadLevel("Level/TournamentForTest", false);
        ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }, 2.0));
        Level()->opponentFederationNationIndex = federation;
    }

    // The defaults add up to 6 against 4, a win. Nothing here compares the totals: the caller
    // picks the popup, and the scores have to suit it.
    WinPopup& OpenWin(std::vector<int> player = {3, 1, 0, 2}, std::vector<int> enemy = {1, 1, 0, 2}) {
        WinPopup* popup = ui->OpenPopup<WinPopup>();
        popup->Init(player, enemy);
        return *popup;
    }
    // The defaults add up to 3 against 8.
    LosePopup& OpenLose(std::vector<int> player = {0, 1, 0, 2}, std::vector<int> enemy = {3, 1, 2, 2}) {
        LosePopup* popup = ui->OpenPopup<LosePopup>();
        popup->Init(player, enemy);
        return *popup;
    }
    // The button block has slid in and can be pressed.
    static bool ButtonsReady(const WinPopup& popup) {
        // The block can be active while it is still fading in, so both conditions are needed. The
        // alpha limit sits just under 1 to allow for float rounding at the end of the fade.
        return popup.m_btnContainer->gameObject().activeInHierarchy() && popup.m_btnContainerCanvasGr->alpha >= 0.999f;
    }
    // The stored save, read back as the next run would.
    std::uint64_t SavedCoins() const {
        // A second GameDatas is filled from storage, so coins that are still only in memory do not
        // count. Let the deferred save run before calling this.
        Zibbet::GameDatas stored(Zibbet::ApplicationManager::config());
        stored.LoadDatas();
        return stored.softCurrency();
    }

    // Answers rewarded-advertisement requests by hand, as the mediation would later.
    void ListenToAdRequests() {
        Moxitune::MXMediationManager::Instance()->SetSdkInitialized(true);
        Moxitune::MXMediation::Callbacks().OnInterstitialAdLoaded.Invoke({});
        // Each request is only stored. Nothing is answered until the test invokes a callback from
        // `adAnswers`, so it can look at the waiting state first.
        adListener = Moxitune::MXMediation::Callbacks().ShowRewarded.Add(
            [this](Moxitune::MXRewardedCallback callback, std::string) { adAnswers.push_back(callback); });
    }

    Zibbet::GameAssets assets;
    Zibbet::FXManager* fader = nullptr;
    Zibbet::GameManager* manager = nullptr;
    CountingRatePromptWindow ratePrompts;
    // The balance before and after each change, in the order they were raised.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> coinChanges;
    std::vector<Moxitune::MXRewardedCallback> adAnswers;
    Engine::Subscription coinsListener;
    Engine::Subscription adListener;
};
