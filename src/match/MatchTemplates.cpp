/*
 * Registers the functions that build the match's objects when their templates are instantiated.
 * Bags and catalogue models are templates of their own, and a level refers to its bags by template
 * name. A level's builder first adds the level component, then creates the children and hands
 * their transforms and components to it, and at the end adds money targets, the stadium and the
 * scenery. The builders run after registration, so they hold copies of what they need.
 */
#include "match/MatchTemplates.h"

#include "match/BagCamera.h"
#include "match/BoardBuilder.h"
#include "match/Character.h"
#include "match/ClassicLevel.h"
#include "match/ContentModelView.h"
#include "match/DistanceScoreLevel.h"
#include "match/EnemyCornbagScript.h"
#include "match/HorseshoeBag.h"
#include "match/MatchTuning.h"
#include "util/SideColors.h"
#include "match/MoneyBonusLevel3Holes.h"
#include "match/MoneyTargetBuilder.h"
#include "match/PlayerCornbagScript.h"
#include "match/SearchingCanvas.h"
#include "match/ThrowEffect.h"
#include "match/TournamentLevel.h"
#include "match/visuals/TournamentStadium.h"
#include "match/visuals/ContentVisuals.h"
#include "match/visuals/LevelScenery.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace Zibbet {

namespace {

using T = MatchTuning;

// The two stands mirror each other across the throwing line and lie 0.3 behind the spawn point's
// depth.
constexpr glm::vec3 PLAYER_STAND{-0.95f, 0.0f, -0.3f};
constexpr glm::vec3 OPPONENT_STAND{0.95f, 0.0f, -0.3f};
constexpr glm::vec3 OPPONENT_THROW_SPOT{0.85f, 0.0f, 0.0f}; // beside the table, facing the board

// The bag body both sides throw: a rigid body with a flat capsule along its length.
template <class Script>
Script& BuildBag(Engine::GameObject& root) {
    // Collisions recognise a bag by this tag; MatchSounds::OnImpact relies on it to tell a bag
    // from the board or the ground.
    root.SetTag(Cornbag::TAG);
    auto& body = root.AddComponent<Engine::RigidBody>();
    body.SetMass(T::BAG_MASS);
    body.SetDrag(T::BAG_DRAG);
    body.SetAngularDrag(T::BAG_ANGULAR_DRAG);
    auto& capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule.SetDirection(Engine::CapsuleCollider::Axis::Z);
    capsule.SetRadius(T::BAG_RADIUS);
    capsule.SetHeight(T::BAG_LENGTH);
    capsule.SetMaterial({T::BAG_FRICTION, 0.0f});
    // Added after the body and the capsule because it is given pointers to both, which live on the
    // same object.
    auto& script = root.AddComponent<Script>();
    script.m_rb = &body;
    script.m_throwForceX = T::BAG_FORCE_SCALES.x;
    script.m_throwForceY = T::BAG_FORCE_SCALES.y;
    // MatchSounds::OnLaunched also divides by this scale to judge how full a throw is.
    script.m_throwForceZ = T::BAG_FORCE_SCALES.z;
    script.capsuleCollider = &capsule;
    return script;
}

// The position is relative to the parent, so nested children add up their offsets.
Engine::GameObject& Child(Engine::GameObject& parent, const char* name, glm::vec3 position = glm::vec3(0.0f)) {
    auto& child = Engine::GameObject::Create(name, &parent.transform());
    child.transform().SetLocalPosition(position);
    return child;
}

// Centre and size are in the object's own coordinates. The rest zones pass a friction of 0, as a
// trigger only detects bodies and never rubs against them.
void BoxCollider(Engine::GameObject& object, glm::vec3 center, glm::vec3 size, float friction, bool trigger) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    box.SetMaterial({friction, 0.0f});
}

Engine::VirtualCamera& Camera(Engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec3 lookAt, int priority) {
    auto& object = Child(parent, name, position);
    // Both points are in the parent's coordinates, so their difference is a local direction. They
    // must differ, or there is no direction to look in.
    object.transform().SetLocalRotation(Engine::Transform::LookRotation(lookAt - position));
    auto& camera = object.AddComponent<Engine::VirtualCamera>();
    camera.priority = priority;
    return camera;
}

void BuildModel(Engine::GameObject& root, const UnlockableContentPtr& item) {
    auto& view = root.AddComponent<ContentModelView>();
    view.contentType = item->contentType;
    view.content = item;
    // The view gets its own copy of the model, so the board's changes below do not reach the
    // catalogue item that other builds share.
    view.model = item->model;
    switch (item->contentType) {
    case UnlockableContentType::BAG:
        // Other bags need no step of their own here and get their look from the dressing at the
        // end.
        if (HorseshoeBag::Is(item->model))
            HorseshoeBag::Build(root, item->model);
        break;
    case UnlockableContentType::BOARD: {
        // The deck's shape is the physics' one; the catalogue only dresses it.
        auto& shape = view.model.parameters;
        // These writes replace any value the catalogue gave under the same name, so every board
        // style keeps the same deck, slope and hole.
        shape["halfWidth"] = T::BOARD_HALF_WIDTH;
        shape["front"] = T::BOARD_FRONT;
        shape["back"] = T::BOARD_BACK;
        shape["slopeDegrees"] = T::BOARD_SLOPE_DEGREES;
        shape["holeHeight"] = T::BOARD_HOLE_HEIGHT;
        shape["holeHalf"] = T::BOARD_HOLE_HALF;
        shape["deckThickness"] = T::BOARD_DECK_THICKNESS;
        BoardBuilder::Build(root);
        break;
    }
    case UnlockableContentType::CHARACTER: {
        auto& character = root.AddComponent<Character>();
        const float height = item->model.Parameter("height", 1.75f);
        // The hand scales with the figure: at the default height of 1.75 it sits at 0.55 * 1.75 =
        // 0.9625 above the ground.
        character.m_cornBagParent = &Child(root, "Hand", {0.35f, 0.55f * height, 0.25f}).transform();
        break;
    }
    case UnlockableContentType::FX:
        root.AddComponent<ThrowEffect>().lifetime = item->model.Parameter("lifetime", 1.0f);
        break;
    default: break;
    }
    // Comes last because it receives the view, which by now holds the board's final shape
    // parameters.
    ContentVisuals::Dress(root, view);
}

// Adds the component for the level's type. The three-hole flag matters only for a money bonus
// level, and a type not named here becomes a classic level.
Level& DefaultLevel(Engine::GameObject& root, const LevelDefinition& definition) {
    if (definition.levelType == LevelType::TournamentLevel)
        return root.AddComponent<TournamentLevel>();
    if (definition.levelType == LevelType::MoneyBonusLevel)
        return definition.threeHoles ? root.AddComponent<MoneyBonusLevel3Holes>() : root.AddComponent<MoneyBonusLevel>();
    if (definition.levelType == LevelType::DistanceScoreLevel)
        return root.AddComponent<DistanceScoreLevel>();
    return root.AddComponent<ClassicLevel>();
}

} // namespace

void MatchTemplates::RegisterAll(Engine::World& world, const GameAssets& assets, const LevelFactory& factory) {
    RegisterBags(world, assets);
    RegisterContentModels(world, assets);
    for (const auto& definition : assets.levelDefinitions)
        RegisterLevel(world, definition, factory);
}

void MatchTemplates::RegisterBags(Engine::World& world, const GameAssets& assets) {
    world.RegisterTemplate(PLAYER_BAG, [](Engine::GameObject& root) {
        auto& bag = BuildBag<PlayerCornbagScript>(root);
        // An empty holder: PlayerCornbagScript::Awake puts the model of the currently selected bag
        // under it.
        bag.m_meshParent = &Child(root, "Mesh").transform();
    });
    // Copied out so the builder does not depend on the assets object still being there when a bag
    // is made.
    const std::string enemyMesh = assets.enemyCornBagMesh;
    world.RegisterTemplate(ENEMY_BAG, [enemyMesh](Engine::GameObject& root) {
        BuildBag<EnemyCornbagScript>(root);
        auto& mesh = Child(root, "Mesh");
        // Looked up when a bag is built, not now, which is why the mesh may be registered after
        // the bag template, as happens just below. Without it the bag has an empty mesh holder.
        if (Engine::World::Current().HasTemplate(enemyMesh))
            Engine::World::Current().Instantiate(enemyMesh, &mesh.transform());
    });
    // A mesh already registered under this name is kept; the plain two-coloured one only fills the
    // gap.
    if (!world.HasTemplate(enemyMesh))
        world.RegisterTemplate(enemyMesh, [](Engine::GameObject& root) {
            auto& view = root.AddComponent<ContentModelView>();
            view.model.style = "plain";
            view.model.colors = {SideColors::OPPONENT_BAG, glm::vec4(0.95f, 0.95f, 0.95f, 1.0f)};
            view.model.parameters = {{"width", 0.6f}, {"thickness", 0.16f}};
            ContentVisuals::Dress(root, view);
        });
}

void MatchTemplates::RegisterContentModels(Engine::World& world, const GameAssets& assets) {
    // Each builder captures its own copy of the item pointer, because the loop variable is gone by
    // the time a model is made.
    for (auto type : {UnlockableContentType::BAG, UnlockableContentType::BOARD, UnlockableContentType::CHARACTER,
                      UnlockableContentType::FX})
        for (const auto& item : assets.Catalogue(type))
            world.RegisterTemplate(item->contentToLoad, [item](Engine::GameObject& root) { BuildModel(root, item); });
}

void MatchTemplates::RegisterLevel(Engine::World& world, const LevelDefinition& definition, const LevelFactory& factory) {
    // Definition and factory are captured by value. The factory's default argument is a temporary
    // that ends with the call, so a reference to it would dangle when the level is built.
    world.RegisterTemplate(definition.templateName, [definition, factory](Engine::GameObject& root) {
        // A given factory answers for every level type; there is no return to the default for
        // types it does not treat specially.
        Level& level = factory ? factory(root, definition) : DefaultLevel(root, definition);
        level.m_levelType = definition.levelType;
        // The environment and crowd density that MatchSounds reads from the level come from this
        // assignment.
        level.m_skyBoxMaterial = definition;
        level.m_fogRange = definition.fogRange;
        level.m_playerCornbagTemplate = PLAYER_BAG;

        // The ledge's top lies one bag radius under this point, at 1.5 - 0.08 = 1.42, so a bag
        // waiting at the spawn point just touches it.
        auto& spawn = Child(root, "SpawnPoint", T::SPAWN_POSITION);
        level.spawnCornbagTFM = &spawn.transform();
        // The ledge a waiting bag lies on.
        BoxCollider(Child(root, "SpawnStand", T::SPAWN_POSITION), {0.0f, -T::BAG_RADIUS - 0.05f, 0.0f},
                    {0.8f, 0.1f, 0.9f}, 1.0f, false);
        // A bag that leaves the hand without flying stays on the ledge: it must still come to rest
        // there (off the board) or its turn would never end.
        BoxCollider(Child(root, "SpawnRestZone", T::SPAWN_POSITION), {0.0f, 0.1f, 0.0f}, {0.8f, 0.4f, 0.9f}, 0.0f,
                    true);
        // The solid box is 1 thick and centred at -0.5, which puts its top at height 0. The rest
        // zone spans -0.1 to 0.7 and so overlaps the surface, where a bag lies.
        auto& ground = Child(root, "Ground");
        ground.SetTag("Ground");
        BoxCollider(ground, {0.0f, -0.5f, 20.0f}, {60.0f, 1.0f, 90.0f}, T::GROUND_FRICTION, false);
        BoxCollider(Child(root, "GroundRestZone"), {0.0f, 0.3f, 20.0f}, {60.0f, 0.8f, 90.0f}, 0.0f, true);

        // Stand and holder add up to 10.46 + 10.54 = 21 units. Scaling the stand also scales the
        // holder's offset: moved to 9.5 at 1.25, the hole comes to 9.5 + 13.175 = 22.675.
        auto& stand = Child(root, "BoardStand", {0.0f, 0.0f, T::BOARD_STAND_Z});
        auto& holder = Child(stand, "BoardHolder", {0.0f, 0.0f, T::BOARD_HOLDER_Z});
        level.m_boardMeshParent = &holder.transform();
        // Under the holder, so it moves and grows with the large board.
        if (auto* distance = dynamic_cast<DistanceScoreLevel*>(&level))
            distance->m_holeCenter = &Child(holder, "HoleCenter", {0.0f, T::BOARD_HOLE_HEIGHT, 0.0f}).transform();

        auto& bagCameraObject = Child(root, "BagCamera");
        auto& bagCamera = bagCameraObject.AddComponent<BagCamera>();
        // The offsets are the camera component's own defaults, so it has to exist before its
        // object can be placed.
        const glm::vec3 waitPosition = T::SPAWN_POSITION + bagCamera.m_waitCameraPosOffset;
        bagCameraObject.transform().SetLocalPosition(waitPosition);
        // Turns the camera from its waiting place towards the look-at point, so the view is right
        // before any bag has moved.
        bagCameraObject.transform().SetLocalRotation(
            Engine::Transform::LookRotation(T::SPAWN_POSITION + bagCamera.m_waitCameralookAtOffSet - waitPosition));
        // Ranks between the fade camera's 0 and the players' camera's 10. MoneyBonusLevel changes
        // the fade camera's priority when its stage starts.
        bagCameraObject.AddComponent<Engine::VirtualCamera>().priority = 5;
        level.bagCamera = &bagCamera;
        // The standard hole in level coordinates: height 0.92, 21 units out. It does not follow
        // the large board.
        const glm::vec3 hole(0.0f, T::BOARD_HOLE_HEIGHT, T::BOARD_STAND_Z + T::BOARD_HOLDER_Z);
        level.m_vCamFade = &Camera(root, "FadeCamera", {0.0f, 6.0f, 6.0f}, hole, 0);

        // Bonus levels do not derive from the classic one, so they get no opponent, figures or
        // search display.
        if (auto* classic = dynamic_cast<ClassicLevel*>(&level)) {
            classic->m_enemyCornbagTemplate = ENEMY_BAG;
            // Both figures beside the table, facing the board. The players' view frames them small
            // and low, between the menu's side columns and under its name plates, the table
            // between them.
            auto& playerStand = Child(root, "PlayerStand", PLAYER_STAND);
            playerStand.transform().SetLocalEulerAngles({0.0f, 12.0f, 0.0f});
            classic->m_playerCharacterParent = &playerStand.transform();
            auto& opponentStand = Child(root, "OpponentStand", OPPONENT_STAND);
            opponentStand.transform().SetLocalEulerAngles({0.0f, -12.0f, 0.0f});
            classic->m_opponentCharacterParent = &opponentStand.transform();
            classic->m_opponentThrowSpot = &Child(root, "OpponentThrowSpot", OPPONENT_THROW_SPOT).transform();
            // Stands 12.1 units down the field and looks back, so it sees the figures from the
            // front.
            classic->m_vCamPlayers = &Camera(root, "PlayersCamera", {0.0f, 4.1f, 12.1f}, {0.0f, 4.0f, -0.3f}, 10);
            classic->m_enemyPS = &Child(root, "SearchEffect", OPPONENT_STAND + glm::vec3(0.0f, 0.2f, 0.0f));
            auto& canvasObject = Child(root, "SearchingCanvas", OPPONENT_STAND + glm::vec3(0.0f, 2.4f, 0.0f));
            auto& canvas = canvasObject.AddComponent<SearchingCanvas>();
            classic->searchingCanvas = &canvas;
            // Its look comes from the screens when they are there; it fills the groups in.
            auto& world = Engine::World::Current();
            if (world.HasTemplate(SearchingCanvas::VIEW_TEMPLATE))
                world.Instantiate(SearchingCanvas::VIEW_TEMPLATE, &canvasObject.transform());
            // Checked after the view template has had its chance to set the groups. An empty group
            // is made only where one is still unset, so both pointers are filled either way.
            if (!canvas.m_searchingParentGO)
                canvas.m_searchingParentGO = &Child(canvasObject, "Searching");
            if (!canvas.m_nameParentGO)
                canvas.m_nameParentGO = &Child(canvasObject, "Name");
        }
        // The list position goes to the builder as the target's index; a level with an empty list
        // builds none.
        for (std::size_t i = 0; i < definition.moneyTargets.size(); ++i)
            MoneyTargetBuilder::Build(root, definition.moneyTargets[i], static_cast<int>(i));
        if (auto* tournament = dynamic_cast<TournamentLevel*>(&level))
            TournamentStadium::Build(root, *tournament);
        LevelScenery::Build(root, definition);
    });
}

} // namespace Zibbet
