/*
 * Prepares a world to run the game: loads the shared assets, registers the match templates that
 * use them, and hands the world one builder for each scene. The builders run later, when their
 * scene is loaded. The initial scene must come first, because it creates the application core that
 * the main scene needs; a main scene opened too early sends control back there. Once past that
 * check, the main scene becomes either the developers' gallery or the game itself, with an
 * optional bot to play it.
 */
#include "GameScenes.h"

#include "LoadingScreenView.h"

#include "content/GameAssetsLoader.h"
#include "core/ApplicationManager.h"
#include "core/AttributionMilestones.h"
#include "match/MatchTemplates.h"
#include "devkit/gallery/EndMatchGallery.h"
#include "screens/MainSceneBuilder.h"
#include "devkit/gallery/MissionsGallery.h"
#include "devkit/gallery/ScreensGallery.h"
#include "devkit/gallery/ShopGallery.h"
#include "devkit/gallery/TournamentGallery.h"
#include "devkit/ScreenBot.h"
#include "devkit/gallery/MatchHudGallery.h"
#include "devkit/gallery/UIGallery.h"
#include "publisher/MXPublisherModules.h"
#include "publisher/attribution/MXAdjust.h"
#include "publisher/services/MoxituneSocial.h"

#include "engine/core/World.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/ExternalLinks.h"

#include <random>

void GameScenes::Register(Engine::World& world, const GameOptions& options) {
    const auto assetsFolder = Engine::AssetsFolder::Path();
    // Filled before the templates and the initial scene take it. Being static, it keeps one
    // address, so a second Register call in the same process replaces the contents behind pointers
    // handed out earlier.
    s_assets = Zibbet::GameAssetsLoader::LoadFromFolder(assetsFolder);
    Zibbet::AttributionMilestones::LoadSettings(assetsFolder / Zibbet::AttributionMilestones::SETTINGS_FILE);
    Zibbet::MatchTemplates::RegisterAll(world, s_assets);
    // Headless runs have no desktop to open links on: they are logged instead.
    Engine::ExternalLinks::SetOpeningEnabled(!options.headless);

    world.RegisterScene(INIT_SCENE, "InitScene", [](Engine::Scene&) { BuildInitScene(); });
    // The builder outlives this call, so it captures its own copy of the options rather than the
    // caller's reference.
    world.RegisterScene(MAIN_SCENE, "MainScene", [options](Engine::Scene&) { BuildMainScene(options); });
}

void GameScenes::BuildInitScene() {
    Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
        &s_assets;
    Moxitune::MXPublisherModules::CreateAll();
    Engine::GameObject::Create("MoxituneSocial").AddComponent<Moxitune::MoxituneSocial>();
    LoadingScreenView::Build();
}

void GameScenes::BuildMainScene(const GameOptions& options) {
    // A scene opened without the application core goes through the initial scene first.
    if (!Zibbet::ApplicationManager::isInitialized()) {
        Engine::World::Current().LoadScene(INIT_SCENE);
        // Stops here because the steps below reach into the application core, which is not
        // initialized yet.
        return;
    }
    // --ui-gallery: the developers' gallery of screen building blocks stands in for the game.
    if (options.uiGallery) {
        namespace Screens = Zibbet::Scene::MainScene::UI;
        std::vector<Zibbet::UI::UIGallery::Entry> entries = Screens::ScreensGallery::Entries();
        entries.push_back(Screens::MatchHudGallery::Entry());
        for (auto& entry : Screens::EndMatchGallery::Entries())
            entries.push_back(std::move(entry));
        for (auto& entry : Screens::MissionsGallery::Entries())
            entries.push_back(std::move(entry));
        for (auto& entry : Zibbet::Scene::MainScene::UI::ShopGallery::Entries())
            entries.push_back(std::move(entry));
        for (auto& entry : Screens::TournamentGallery::Entries())
            entries.push_back(std::move(entry));
        Zibbet::UI::UIGallery::Build(Zibbet::UI::UIGallery::View::Panel, std::move(entries));
        // Leaving here means the cheat menu, level and autoplay options have no effect in the
        // gallery.
        return;
    }
    Zibbet::Scene::MainScene::UI::MainSceneBuilder::Build({.cheatMenu = options.cheats});
    // --level N: campaign level N is the next one behind the menu.
    if (options.level)
        Zibbet::ApplicationManager::datas().SetLevelProgression(*options.level);
    if (options.autoplay) {
        auto& bot = Engine::GameObject::Create("Autoplay").AddComponent<Zibbet::ScreenBot>();
        bot.matchesToPlay = options.matches;
        bot.reportPath = options.reportPath;
        bot.policy = options.autoplayPolicy;
        bot.patienceSeconds = options.autoplayPatience;
        bot.shotsFolder = options.autoplayShots;
        // A given seed reaches the bot unchanged: 7 stays 7 on every run. Without one, the bot
        // gets a fresh random number, so runs differ.
        bot.seed = options.seed.value_or(std::random_device{}());
    }
}
