#include "GameScenes.h"

#include "DevMatchEntry.h"
#include "LoadingScreenView.h"

#include "content/GameAssetsLoader.h"
#include "core/ApplicationHooks.h"
#include "core/ApplicationManager.h"
#include "match/AttributionMilestones.h"
#include "match/GameManager.h"
#include "match/MatchTemplates.h"
#include "match/FXManager.h"
#include "screens/EndMatchGallery.h"
#include "screens/ShopGallery.h"
#include "screens/ShopV2Panel.h"
#include "screens/GamePanel.h"
#include "screens/gallery/MatchHudGallery.h"
#include "ui/MainSceneUIManager.h"
#include "ui/UIBuilder.h"
#include "ui/UIGallery.h"
#include "publisher/MXPublisherModules.h"
#include "publisher/attribution/MOxituneAdjustToken.h"
#include "publisher/attribution/MXAdjust.h"
#include "publisher/core/MoxituneSDK.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/World.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Haptics.h"

void GameScenes::Register(Engine::World& world, const GameOptions& options) {
    const auto assetsFolder = Engine::AssetsFolder::Path();
    s_assets = Zibbet::GameAssetsLoader::LoadFromFolder(assetsFolder);
    Zibbet::GameManager::InstallApplicationHooks();
    Zibbet::ApplicationHooks::setHapticsEnabled = [](bool enabled) { Engine::Haptics::SetEnabled(enabled); };
    Zibbet::AttributionMilestones::LoadSettings(assetsFolder / Zibbet::AttributionMilestones::SETTINGS_FILE);
    Zibbet::AttributionMilestones::tracker = [](const std::string& token) { Moxitune::MXAdjust::TrackEvent(token); };
    Zibbet::AttributionMilestones::isFirstConnection = [] { return Moxitune::MoxituneSDK::IsFirstConnection(); };
    Zibbet::ApplicationHooks::trackPlaytimeMilestone = [] {
        Moxitune::MXAdjust::TrackEvent(Moxitune::MOxituneAdjustToken::PT1Token());
    };
    Zibbet::MatchTemplates::RegisterAll(world, s_assets);

    world.RegisterScene(INIT_SCENE, "InitScene", [](Engine::Scene&) { BuildInitScene(); });
    world.RegisterScene(MAIN_SCENE, "MainScene", [options](Engine::Scene&) { BuildMainScene(options); });
}

void GameScenes::BuildInitScene() {
    Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
        &s_assets;
    Moxitune::MXPublisherModules::CreateAll();
    LoadingScreenView::Build();
}

void GameScenes::BuildMainScene(const GameOptions& options) {
    // A scene opened without the application core goes through the initial scene first.
    if (!Zibbet::ApplicationManager::isInitialized()) {
        Engine::World::Current().LoadScene(INIT_SCENE);
        return;
    }
    // --ui-gallery: the developers' gallery of screen building blocks stands in for the game.
    if (options.uiGallery) {
        std::vector<Zibbet::UI::UIGallery::Entry> entries{Zibbet::Scene::MainScene::UI::MatchHudGallery::Entry()};
        for (auto& entry : Zibbet::Scene::MainScene::UI::EndMatchGallery::Entries())
            entries.push_back(std::move(entry));
        for (auto& entry : Zibbet::Scene::MainScene::UI::ShopGallery::Entries())
            entries.push_back(std::move(entry));
        Zibbet::UI::UIGallery::Build(Zibbet::UI::UIGallery::View::Panel, std::move(entries));
        return;
    }
    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.AddComponent<Engine::CameraBrain>();
    Zibbet::FXManager::Build();
    Engine::GameObject::Create("GameManager").AddComponent<Zibbet::GameManager>();
    Zibbet::Scene::MainSceneUIManager* ui = nullptr;
    {
        Zibbet::UI::UIBuilder builder("MainSceneUI");
        ui = &builder.Manager<Zibbet::Scene::MainSceneUIManager>();
        builder.Panel<Zibbet::Scene::MainScene::UI::GamePanel>();
        builder.Panel<Zibbet::Scene::MainScene::UI::ShopV2Panel>();
    }

    // Until the menus arrive, the main scene goes straight into matches.
    auto& entry = Engine::GameObject::Create("DevMatchEntry").AddComponent<DevMatchEntry>();
    entry.startLevel = options.level;
    entry.autoplay = options.autoplay;
    entry.matchesToPlay = options.matches;
    entry.reportPath = options.reportPath;
    entry.ui = ui;
}
