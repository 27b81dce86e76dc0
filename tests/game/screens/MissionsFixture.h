#pragma once

// The main scene as the statistics and the calendar meet it: the application core with the
// shipped catalogue, the game manager, the statistics panel with the item unlock pop-up, and the
// calendar on its own canvas, built when a test asks for it (after setting the clock and the
// stored preferences, as a start of the game would find them).
#include "game/ui/UIFrameworkFixture.h"

#include "content/GameAssetsLoader.h"
#include "core/DailyRewards.h"
#include "core/GameDatas.h"
#include "match/FXManager.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "screens/missions/DailyRewardUI.h"
#include "screens/missions/DailyRewardsInterface.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/missions/StatsGauge.h"
#include "screens/missions/StatsPanel.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <ctime>

class MissionsFixture : public UIFrameworkFixture {
protected:
    using Stats = Zibbet::Scene::MainScene::UI::StatsPanel;
    using Gauge = Zibbet::Scene::MainScene::UI::StatsGauge;
    using Calendar = Zibbet::Scene::MainScene::UI::DailyRewardsInterface;
    using ItemUnlockPopup = Zibbet::Scene::MainScene::UI::ItemUnlockPopup;
    using Cell = Zibbet::Scene::MainScene::UI::DailyRewardUI;

    void SetUp() override {
        UIFrameworkFixture::SetUp();
        SetTimeZone("UTC0");
        assets = Zibbet::GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
        StartRun();
    }

    void TearDown() override {
        UIFrameworkFixture::TearDown();
        SetTimeZone(nullptr);
    }

    // A start of the game on the current data folder: the core, the game manager and the screens.
    void StartRun() {
        Zibbet::MatchTemplates::RegisterAll(*world, assets);
        {
            Engine::ConstructionScope scope;
            auto& application = Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>();
            application.m_gameAssets = &assets;
            auto& camera = Engine::GameObject::Create("Main Camera");
            camera.AddComponent<Engine::Camera>();
            camera.AddComponent<Engine::CameraBrain>();
            Zibbet::FXManager::Build();
            manager = &Engine::GameObject::Create("GameManager").AddComponent<Zibbet::GameManager>();
        }
        runner->StepFrames(1);
        Zibbet::ApplicationManager::config().OnRemoteSettingsUpdate();
        Zibbet::ApplicationManager::config().application.dailyReward = 1;
        {
            Zibbet::UI::UIBuilder builder("MainSceneUI");
            ui = &builder.Manager<Zibbet::Scene::MainSceneUIManager>();
            builder.Panel<MainPanel>();
            stats = &builder.Panel<Stats>();
            builder.Popup<ItemUnlockPopup>();
            scene = &Engine::GameObject::Create("MainSceneManager").AddComponent<Zibbet::Scene::MainSceneManager>();
            scene->m_UIManager = ui;
            scene->SetMainPanel<MainPanel>();
        }
        runner->StepFrames(1);
    }

    // Everything in memory is dropped without the writes a quit would make, as when the game is
    // killed; the next run reads only what already reached the disk.
    void KillAndRestart() {
        calendar = nullptr;
        NewWorld();
        world->GetSystem<Engine::UI::UISystem>().SetPointerSource([this] {
            auto touches = std::exchange(nextTouches, {});
            if (touches.empty() && held)
                touches.push_back(*held);
            return touches;
        });
        Engine::PlayerPrefs::Reload();
        StartRun();
    }

    // Local wall time at `localIso` (for example "2026-12-24T23:59:00") in the current zone.
    void SetLocalNow(const std::string& localIso) {
        const auto local = *Engine::ParseIso8601(localIso + "Z");
        world->wallClock().SetNow(local - world->wallClock().utcOffset(), world->time().unscaledTime);
    }
    void AdvanceClock(std::chrono::seconds by) {
        world->wallClock().SetNow(world->wallClock().UtcNow() + by, world->time().unscaledTime);
    }
    static void SetTimeZone(const char* zone) {
        if (zone)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
        tzset();
    }

    Calendar& BuildCalendar() {
        calendar = &Calendar::Build();
        runner->StepFrames(1);
        return *calendar;
    }
    Zibbet::DailyRewards& Logic() const { return *calendar->dailyRewards; }
    static bool Active(const Zibbet::UI::PushButton* button) { return button && button->gameObject().activeSelf(); }
    // Opens the calendar from the menu, claims and closes the prize panel; the day claimed.
    int ClaimFromMenu() {
        calendar->OnClickShowDailyReward();
        RunFor(1.0); // the card has popped in
        const int day = Logic().availableReward;
        EXPECT_TRUE(Active(calendar->buttonClaim.get())) << "day " << day;
        Tap(*calendar->buttonClaim);
        EXPECT_TRUE(calendar->panelReward->activeSelf());
        RunFor(1.0);
        Tap(*calendar->buttonCloseReward);
        EXPECT_FALSE(calendar->panelReward->activeSelf());
        return day;
    }

    static Zibbet::GameDatas& Datas() { return Zibbet::ApplicationManager::datas(); }
    static Zibbet::GameConfig::GameSettings& Game() { return Zibbet::ApplicationManager::config().game; }
    // The save as the next run would read it.
    static Zibbet::GameDatas StoredSave() {
        Zibbet::GameDatas stored(Zibbet::ApplicationManager::config());
        stored.LoadDatas();
        return stored;
    }
    int OwnedCount() const {
        return Datas().contentUnlockedCount();
    }

    Zibbet::GameAssets assets;
    Zibbet::GameManager* manager = nullptr;
    Stats* stats = nullptr;
    Calendar* calendar = nullptr;
};
