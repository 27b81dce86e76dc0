#include "GameScenes.h"

#include "LoadingScreenView.h"

#include "core/ApplicationManager.h"
#include "ui/UIGallery.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSystem.h"
#include "publisher/MXPublisherModules.h"

void GameScenes::Register(Engine::World& world, const GameOptions& options) {
    world.RegisterScene(INIT_SCENE, "InitScene", [](Engine::Scene&) { BuildInitScene(); });
    world.RegisterScene(MAIN_SCENE, "MainScene", [options](Engine::Scene&) { BuildMainScene(options); });
}

void GameScenes::BuildInitScene() {
    Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>();
    Moxitune::MXPublisherModules::CreateAll();
    LoadingScreenView::Build();
}

void GameScenes::BuildMainScene(const GameOptions& options) {
    // --ui-gallery: the developers' gallery of screen building blocks stands in for the game.
    if (options.uiGallery) {
        Zibbet::UI::UIGallery::Build();
        return;
    }
    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.transform().SetPosition({0.0f, 2.2f, -4.0f});
    cameraObject.transform().LookAt({0.0f, 0.4f, 6.0f});
    auto& sun = Engine::GameObject::Create("Directional Light");
    sun.AddComponent<Engine::DirectionalLight>();
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
}
