/*
 * Builds the small 3D set behind the shop and shows the chosen bag and board on it. Build creates
 * the light, a turntable with one anchor for each of the two models, and a virtual camera for each
 * pose. ShowModel replaces the model under one anchor, while Update keeps the turntable, and so
 * both models, turning.
 */
#include "screens/ShopPreviewStage.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"

namespace Zibbet::Scene::MainScene::UI {

namespace {

// Where each tab looks from, relative to the stage, and at what: bag, board, character, effect.
struct CameraPose {
    glm::vec3 eye, target;
};
// Pose i becomes m_cams[i], so changing the order here changes which camera each index means.
const std::array<CameraPose, 4> CAMERA_POSES{{
    {{0.0f, 1.6f, 3.6f}, {0.0f, 0.3f, 0.0f}},
    {{0.0f, 2.6f, 5.0f}, {0.0f, 0.3f, 0.0f}},
    {{2.4f, 2.2f, 5.2f}, {0.0f, 0.4f, 0.0f}},
    {{-0.8f, 1.8f, 3.8f}, {0.0f, 0.4f, 0.0f}},
}};
// The stage shows in the top part of the screen: every camera looks that much lower.
constexpr float LOOK_DOWN_DEGREES = 20.0f;
// The match-sized models are shrunk to fit the stage's frame.
constexpr float MODEL_SCALE = 0.3f;

} // namespace

ShopPreviewStage& ShopPreviewStage::Build() {
    // Virtual cameras need a main camera with a brain to be seen through; one is made only when
    // the scene has no main camera.
    if (!Engine::Camera::main()) {
        auto& camera = Engine::GameObject::Create("Main Camera");
        camera.AddComponent<Engine::Camera>();
        camera.AddComponent<Engine::CameraBrain>();
    }
    auto& root = Engine::GameObject::Create("ShopPreviewStage");
    root.transform().SetPosition(STAGE_POSITION);
    auto& stage = root.AddComponent<ShopPreviewStage>();

    auto& light = Engine::GameObject::Create("Light", &root.transform());
    light.transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    light.AddComponent<Engine::DirectionalLight>().shadows = false;

    auto& turntable = Engine::GameObject::Create("Turntable", &root.transform());
    stage.m_turntable = &turntable;
    // Scaling the turntable also shrinks the anchors' offsets: the bag anchor's 0.35 forward
    // becomes 0.105 in the world.
    turntable.transform().SetLocalScale(glm::vec3(MODEL_SCALE));
    auto& board = Engine::GameObject::Create("BoardAnchor", &turntable.transform());
    board.transform().SetLocalPosition({0.0f, -0.15f, -0.35f});
    board.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto& bag = Engine::GameObject::Create("BagAnchor", &turntable.transform());
    bag.transform().SetLocalPosition({0.0f, 0.12f, 0.35f});
    // Slot 0 is the bag and slot 1 the board, the same order ShowModel uses to pick a slot.
    stage.m_meshParents = {&bag, &board};

    for (std::size_t i = 0; i < CAMERA_POSES.size(); ++i) {
        auto& camera = Engine::GameObject::Create("ShopCam" + std::to_string(i), &root.transform());
        camera.transform().SetPosition(STAGE_POSITION + CAMERA_POSES[i].eye);
        camera.transform().LookAt(STAGE_POSITION + CAMERA_POSES[i].target);
        // The tilt has to follow LookAt, which sets the whole rotation and would wipe it out.
        // Looking lower moves the model up in the frame.
        camera.transform().Rotate({LOOK_DOWN_DEGREES, 0.0f, 0.0f});
        auto& virtualCamera = camera.AddComponent<Engine::VirtualCamera>();
        virtualCamera.priority = 0;
        stage.m_cams[i] = &virtualCamera;
    }
    return stage;
}

void ShopPreviewStage::ShowModel(UnlockableContentType type, const UnlockableContentScriptable* item) {
    // Characters and effects have no slot here: they give -1 and return below, leaving the bag and
    // board as they are.
    const int slot = type == UnlockableContentType::BAG ? 0 : type == UnlockableContentType::BOARD ? 1 : -1;
    if (slot < 0 || !m_meshParents[slot])
        return;
    if (m_meshes[slot])
        Engine::Destroy(*m_meshes[slot]);
    // Cleared before the checks below, so an item without a model leaves the slot empty instead of
    // pointing at the destroyed one.
    m_meshes[slot] = nullptr;
    // A null item also ends here, after the old model has been removed, and is logged with an
    // empty name.
    if (!item || !Engine::World::Current().HasTemplate(item->contentToLoad)) {
        Engine::Log::Warning("ShopPreviewStage - no model for '" + (item ? item->contentToLoad : std::string()) + "'");
        return;
    }
    m_meshes[slot] = Engine::World::Current().Instantiate(item->contentToLoad, &m_meshParents[slot]->transform());
}

void ShopPreviewStage::Update() {
    // Scaled by the frame time, so the turning speed does not depend on the frame rate.
    if (m_turntable)
        m_turntable->transform().Rotate({0.0f, TURN_DEGREES_PER_SECOND * Engine::Time::deltaTime(), 0.0f});
}

} // namespace Zibbet::Scene::MainScene::UI
