#include "screens/shop/ShopPreviewStage.h"

#include "match/MatchTuning.h"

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

// The bag stands forward and to the right of the board, each on a stand of its own, each scaled
// so that it fills its tab's shot. Match-sized models are far larger than the stage.
constexpr glm::vec3 BAG_PLACE{0.9f, 0.35f, 0.9f};
constexpr glm::vec3 BOARD_PLACE{-0.5f, 0.0f, -1.2f};
constexpr float BAG_SCALE = 0.9f;
constexpr float BOARD_SCALE = 0.3f;
// About the board's deck height, scaled: the middle of what the board tab looks at.
constexpr float BOARD_HOLE_LIFT = 0.3f;

// Where each tab looks from, relative to the stage, and at what: the bag close up, the board,
// both for the characters, and the bag with room around it for the effect's burst.
struct CameraPose {
    glm::vec3 eye, target;
};
const std::array<CameraPose, 4> CAMERA_POSES{{
    {BAG_PLACE + glm::vec3(0.0f, 1.6f, 3.5f), BAG_PLACE},
    {BOARD_PLACE + glm::vec3(2.2f, 4.4f, 6.6f), BOARD_PLACE + glm::vec3(0.0f, BOARD_HOLE_LIFT, 0.0f)},
    {glm::vec3(2.0f, 3.4f, 6.8f), glm::vec3(0.2f, 0.3f, -0.2f)},
    {BAG_PLACE + glm::vec3(-0.8f, 1.6f, 3.4f), BAG_PLACE + glm::vec3(0.0f, 0.2f, 0.0f)},
}};
// The stage shows in the top part of the screen: every camera looks that much lower, so that
// what it looks at sits in the band the shop leaves open.
constexpr float LOOK_DOWN_DEGREES = 19.0f;

} // namespace

ShopPreviewStage& ShopPreviewStage::Build() {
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

    auto& bag = Engine::GameObject::Create("BagAnchor", &root.transform());
    bag.transform().SetLocalPosition(BAG_PLACE);
    bag.transform().SetLocalScale(glm::vec3(BAG_SCALE));
    auto& board = Engine::GameObject::Create("BoardAnchor", &root.transform());
    board.transform().SetLocalPosition(BOARD_PLACE);
    board.transform().SetLocalScale(glm::vec3(BOARD_SCALE));
    board.transform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    stage.m_meshParents = {&bag, &board};

    for (std::size_t i = 0; i < CAMERA_POSES.size(); ++i) {
        auto& camera = Engine::GameObject::Create("ShopCam" + std::to_string(i), &root.transform());
        camera.transform().SetPosition(STAGE_POSITION + CAMERA_POSES[i].eye);
        camera.transform().LookAt(STAGE_POSITION + CAMERA_POSES[i].target);
        camera.transform().Rotate({LOOK_DOWN_DEGREES, 0.0f, 0.0f});
        auto& virtualCamera = camera.AddComponent<Engine::VirtualCamera>();
        virtualCamera.priority = 0;
        stage.m_cams[i] = &virtualCamera;
    }
    return stage;
}

void ShopPreviewStage::ShowModel(UnlockableContentType type, const UnlockableContentScriptable* item) {
    const int slot = type == UnlockableContentType::BAG ? 0 : type == UnlockableContentType::BOARD ? 1 : -1;
    if (slot < 0 || !m_meshParents[slot])
        return;
    if (m_meshes[slot])
        Engine::Destroy(*m_meshes[slot]);
    m_meshes[slot] = nullptr;
    if (!item || !Engine::World::Current().HasTemplate(item->contentToLoad)) {
        Engine::Log::Warning("ShopPreviewStage - no model for '" + (item ? item->contentToLoad : std::string()) + "'");
        return;
    }
    m_meshes[slot] = Engine::World::Current().Instantiate(item->contentToLoad, &m_meshParents[slot]->transform());
    // A board is built about its hole; its stand turns about the middle of the deck instead.
    if (slot == 1 && m_meshes[slot])
        m_meshes[slot]->transform().SetLocalPosition(
            {0.0f, 0.0f, (MatchTuning::BOARD_FRONT - MatchTuning::BOARD_BACK) * 0.5f});
}

void ShopPreviewStage::Update() {
    // Both stands turn, the bag faster: it is small and its cloth is what the player looks at.
    const float degrees = TURN_DEGREES_PER_SECOND * Engine::Time::deltaTime();
    if (m_meshParents[0])
        m_meshParents[0]->transform().Rotate({0.0f, degrees * 1.5f, 0.0f});
    if (m_meshParents[1])
        m_meshParents[1]->transform().Rotate({0.0f, degrees * 0.5f, 0.0f});
}

} // namespace Zibbet::Scene::MainScene::UI
