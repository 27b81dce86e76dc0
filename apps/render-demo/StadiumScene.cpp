/*
 * Builds a fixed showpiece of a cornhole match in a stadium: light and sky, ground and lane, two
 * boards with bags, two characters, the surroundings and a confetti burst. The helpers paint
 * textures in code and create the repeated props, and Build places everything at set coordinates,
 * with the lane running along z. The view passed in affects only the camera, so each view shows
 * the same scene.
 */
#include "StadiumScene.h"

#include "match/visuals/BoardMeshes.h"
#include "match/visuals/SceneryKit.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"


#include <cmath>
#include <random>

using namespace Engine;

namespace {

// Clamps first, because converting an out-of-range float to a byte is undefined. Fractions are cut
// off, so 0.5 becomes 127.
glm::u8vec4 ToBytes(const glm::vec3& colour) {
    const glm::vec3 clamped = glm::clamp(colour, 0.0f, 1.0f) * 255.0f;
    return {static_cast<std::uint8_t>(clamped.r), static_cast<std::uint8_t>(clamped.g),
            static_cast<std::uint8_t>(clamped.b), 255};
}

// Mown stripes with a little noise, so the grass does not read as flat paint.
std::shared_ptr<Texture> GrassTexture() {
    Bitmap image(256, 256);
    // A constant seed, so the noise doesn't change from run to run.
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> noise(-0.035f, 0.035f);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Rows 0 to 127 are light and 128 to 255 dark: one pair of stripes per tile, which the
            // repeat wrap continues over the ground.
            const bool light = (y / 128) % 2 == 0;
            const glm::vec3 base = light ? glm::vec3(0.36f, 0.62f, 0.24f) : glm::vec3(0.3f, 0.54f, 0.2f);
            // One noise value goes to all three channels, so a pixel varies in brightness by the
            // same step in red, green and blue.
            image.SetPixel(x, y, ToBytes(base + glm::vec3(noise(random))));
        }
    return std::make_shared<Texture>(std::move(image), TextureFilter::Linear, TextureWrap::Repeat);
}

// A painted deck: wood grain, a team stripe across the front and a ring round the hole.
std::shared_ptr<Texture> DeckTexture(const Zibbet::CornholeBoardShape& shape, const glm::vec3& team) {
    Bitmap image(256, 512);
    // Turns the hole's z, measured from the deck's middle, into a texture coordinate. The middle
    // gives 0.5 and the end at positive z gives 0, so v grows towards the front.
    const glm::vec2 hole{0.5f, 1.0f - (shape.length * 0.5f + shape.holeCentre().z) / shape.length};
    const float holeRadius = shape.holeDiameter * 0.5f / shape.width;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::vec2 uv{(x + 0.5f) / image.width, (y + 0.5f) / image.height};
            // The fast wave across the width makes grain lines that run along the board; the slow
            // one along the length bends them.
            const float grain = 0.04f * std::sin(uv.x * 90.0f + std::sin(uv.y * 7.0f) * 2.0f);
            glm::vec3 colour = glm::vec3(0.93f, 0.86f, 0.72f) + grain;
            // The layers are painted in order, each over the last: wood, stripe, ring, border. By
            // the mapping above, the stripe lies between 0.22 and 0.34 of a length in front of the
            // middle.
            if (uv.y > 0.72f && uv.y < 0.84f)
                colour = team;
            // The ring's edges are blended over a texel so they stay smooth.
            const glm::vec2 fromHole{(uv.x - hole.x), (uv.y - hole.y) * shape.length / shape.width};
            // Distance in texels from a circle of 1.45 hole radii. The offset from the hole is
            // measured in board widths on both axes, which keeps the ring round on a board that is
            // longer than wide.
            const float ring = std::abs(glm::length(fromHole) - holeRadius * 1.45f) * image.width;
            // A weight of 0 gives the team colour and 1 keeps what is there. Taking off 0.12 of a
            // radius makes the solid ring reach from 1.33 to 1.57 hole radii.
            colour = glm::mix(team, colour, std::clamp(ring - holeRadius * 0.12f * image.width, 0.0f, 1.0f));
            if (x < 8 || x >= image.width - 8 || y < 6 || y >= image.height - 6)
                colour = team * 0.8f;
            image.SetPixel(x, y, ToBytes(colour));
        }
    return std::make_shared<Texture>(std::move(image));
}

// Position and angles are local: relative to the parent if there is one, otherwise to the world.
// The object is returned so callers can adjust it, for instance to switch off its shadow.
GameObject& Place(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f), Transform* parent = nullptr) {
    auto& object = GameObject::Create(name, parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

// Takes the ground point under the front edge, while the object's origin is the board's centre.
// The centre is therefore moved half a length along the yaw direction: yaw 0 extends the board
// towards positive z, yaw 180 towards negative z.
GameObject& Board(const std::string& name, const glm::vec3& frontCentre, float yaw, const glm::vec3& team) {
    Zibbet::CornholeBoardShape shape;
    // The slope rises 0.2 over the board's length. Half of that plus the base of 0.1 puts the
    // centre at height 0.2, the front edge at 0.1 and the back edge at 0.3, whatever the length.
    const float tilt = std::asin(0.2f / shape.length);
    auto& board = GameObject::Create(name);
    board.transform().SetPosition(frontCentre + glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) *
                                                    (shape.length * 0.5f) +
                                  glm::vec3(0, 0.1f + shape.length * 0.5f * std::sin(tilt), 0));
    // The tilt is negated because a negative turn about x lifts the end at positive z, the back of
    // the board.
    board.transform().SetEulerAngles({-glm::degrees(tilt), yaw, 0.0f});
    auto deck = Material::Create(glm::vec4(1.0f), DeckTexture(shape, team));
    deck->specular = 0.35f;
    deck->smoothness = 0.55f;
    auto wood = Material::Create({0.55f, 0.38f, 0.22f, 1.0f});
    Place("Deck", Zibbet::BoardMeshes::CornholeDeck(shape), deck, glm::vec3(0.0f), glm::vec3(0.0f), &board.transform());
    Place("Frame", Zibbet::BoardMeshes::CornholeFrame(shape), wood, glm::vec3(0.0f), glm::vec3(0.0f), &board.transform());
    return board;
}

void Bag(const glm::vec3& position, const glm::vec3& euler, const glm::vec4& colour, Transform* parent = nullptr) {
    // Created once and shared by the bags; the material is made per bag because the colours
    // differ. The rounding of 0.019 stays just under half the thickness of 0.04.
    static const auto mesh = MeshFactory::RoundedBox({0.15f, 0.04f, 0.15f}, 0.019f, 3);
    auto material = Material::Create(colour);
    material->specular = 0.08f;
    material->smoothness = 0.2f;
    Place("Bag", mesh, material, position, euler, parent);
}

// Terraces down both sides and behind the far board, glowing hoardings round the pitch and
// floodlights at the far corners: the game's own stadium props, merged into two meshes.
void Stadium() {
    // The kit collects the props, and Commit at the end puts them under the stadium object, so
    // additions belong before that call.
    Zibbet::SceneryKit kit(11);
    const glm::vec4 concrete{0.62f, 0.63f, 0.66f, 1.0f}, wall{0.16f, 0.3f, 0.6f, 1.0f};
    kit.Stand({-12.0f, 0, 10.0f}, 90.0f, 40.0f, 9, 0.75f, concrete, wall);
    kit.Stand({12.0f, 0, 10.0f}, -90.0f, 40.0f, 9, 0.75f, concrete, wall);
    kit.Stand({0, 0, 30.0f}, 180.0f, 24.0f, 9, 0.75f, concrete, wall);
    const glm::vec4 adverts[] = {{0.95f, 0.35f, 0.2f, 1}, {0.15f, 0.55f, 0.95f, 1}, {0.98f, 0.8f, 0.15f, 1}, {0.6f, 0.3f, 0.9f, 1}};
    int index = 0;
    // Seven hoardings a side, at z from -2 to 22. The index runs on from one side to the other, so
    // the second side starts with the fourth colour and facing hoardings differ.
    for (float side : {-1.0f, 1.0f})
        for (float z = -2.0f; z < 24.0f; z += 4.0f)
            kit.Hoarding({side * 7.0f, 0.0f, z}, 90.0f, adverts[index++ % 4] * 0.8f);
    // The side term turns the lamps inwards: 155 degrees on the left and 205 on the right.
    for (float side : {-1.0f, 1.0f})
        kit.Floodlight({side * 10.5f, 0.0f, 42.0f}, 18.0f, 180.0f + side * 25.0f);
    auto& stadium = GameObject::Create("Stadium");
    kit.Commit(stadium.transform());
}

// Flags along the back stand.
void Flags() {
    const auto steel = Material::Create({0.55f, 0.57f, 0.6f, 1.0f});
    const auto pole = MeshFactory::Cylinder(0.04f, 2.4f, 8);
    const auto cloth = MeshFactory::Box({1.1f, 0.7f, 0.02f});
    const std::vector<glm::vec4> colours{{0.86f, 0.16f, 0.16f, 1}, {0.12f, 0.36f, 0.85f, 1}, {0.98f, 0.8f, 0.15f, 1}};
    // Seven poles from x = -9 to 9, three apart. The cloth is 1.1 wide and shifted by 0.55, so one
    // edge meets the pole; the three colours repeat.
    for (int i = 0; i < 7; ++i) {
        const float x = -9.0f + 3.0f * static_cast<float>(i);
        Place("FlagPole", pole, steel, {x, 7.6f, 40.0f}).GetComponent<MeshRenderer>()->castShadows = false;
        Place("Flag", cloth, Material::Create(colours[static_cast<std::size_t>(i) % colours.size()]),
              {x + 0.55f, 8.4f, 40.0f}, {0, 0, -4.0f})
            .GetComponent<MeshRenderer>()->castShadows = false;
    }
}

} // namespace

Camera& StadiumScene::Build(View view) {
    RenderSettings& look = RenderSettings::Current();
    look.skybox = true;
    look.skyTop = {0.18f, 0.45f, 0.88f};
    look.skyHorizon = {0.75f, 0.86f, 0.97f};
    look.skyBottom = {0.5f, 0.6f, 0.5f};
    look.ambientSky = {0.5f, 0.58f, 0.72f};
    look.ambientGround = {0.3f, 0.33f, 0.25f};
    look.fog = true;
    // Fog in the horizon's colour lets distant objects fade into the sky. It has to follow the
    // line that sets skyHorizon.
    look.fogColor = look.skyHorizon;
    look.fogStart = 8.0f;
    look.fogEnd = 60.0f;

    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
    auto& light = sun.AddComponent<DirectionalLight>();
    light.color = {1.0f, 0.95f, 0.85f};
    light.intensity = 0.9f;
    light.shadowStrength = 0.55f;

    auto grass = Material::Create(glm::vec4(1.0f), GrassTexture());
    grass->specular = 0.04f;
    auto& ground = Place("Ground", MeshFactory::Plane({140.0f, 140.0f}, 1, 28.0f), grass, {0, 0, 10});
    ground.GetComponent<MeshRenderer>()->castShadows = false;
    // The lane: a darker turf strip edged with chalk lines.
    auto court = Material::Create({0.24f, 0.47f, 0.2f, 1.0f});
    court->specular = 0.05f;
    // Centred on z = 4.2 with a length of 14, the lane reaches from -2.8 to 11.2 and 1.7 to either
    // side; the chalk lines below repeat these numbers and must move with it.
    auto& lane = Place("Lane", MeshFactory::Box({3.4f, 0.02f, 14.0f}), court, {0, 0.0f, 4.2f});
    lane.GetComponent<MeshRenderer>()->castShadows = false;
    auto chalk = Material::Create({0.95f, 0.96f, 0.92f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        // Slightly thicker than the lane at the same height: its top is at 0.0125 against 0.01, so
        // the two surfaces don't flicker into each other.
        auto& line = Place("Line", MeshFactory::Box({0.06f, 0.025f, 14.0f}), chalk, {side * 1.7f, 0.0f, 4.2f});
        line.GetComponent<MeshRenderer>()->castShadows = false;
    }
    for (float z : {-2.8f, 11.2f}) {
        // The width of 3.46 is the lane's 3.4 plus one line width, which closes the corners.
        auto& line = Place("Line", MeshFactory::Box({3.46f, 0.025f, 0.06f}), chalk, {0, 0.0f, z});
        line.GetComponent<MeshRenderer>()->castShadows = false;
    }

    const glm::vec3 red{0.86f, 0.16f, 0.16f}, blue{0.12f, 0.36f, 0.85f};
    // Kept by reference because two of the bags below become its children.
    auto& farBoard = Board("FarBoard", {0, 0, 7.6f}, 0.0f, blue);
    Board("NearBoard", {0, 0, -0.6f}, 180.0f, red);

    // Bags: one hanging over the hole's lip, one on the deck, one short on the grass, one in flight.
    const glm::vec3 hole = Zibbet::CornholeBoardShape{}.holeCentre();
    // The hole's centre is in the board's own space, so the bag is made a child of the board and
    // takes on its tilt.
    Bag(hole + glm::vec3(0.06f, 0.012f, -0.1f), {8.0f, 25.0f, 0}, {red, 1.0f}, &farBoard.transform());
    Bag({-0.16f, 0.02f, -0.3f}, {0, -15.0f, 0}, {blue, 1.0f}, &farBoard.transform());
    Bag({0.45f, 0.03f, 7.0f}, {0, 40.0f, 0}, {red, 1.0f});
    Bag({0.15f, 1.6f, 3.2f}, {25.0f, 60.0f, 10.0f}, {red, 1.0f});

    CharacterLook thrower;
    thrower.shirt = {red, 1.0f};
    thrower.cap = true;
    thrower.capColor = {0.95f, 0.95f, 0.95f, 1.0f};
    auto& player = CharacterModel::Build(thrower, nullptr, "Player");
    player.transform().SetPosition({0.85f, 0.0f, 2.2f});
    player.transform().SetEulerAngles({0.0f, -12.0f, 0.0f});
    // Mid back-swing, a bag in the (left) hand the camera sees.
    Transform& throwingArm = *player.transform().Find("Body/ShoulderLeft");
    // The arm is looked up by its path in the character model and used directly, so that path has
    // to match the model's object names.
    throwingArm.SetLocalEulerAngles({40.0f, 0.0f, -10.0f});
    // A child of the arm, 0.66 below the shoulder in the arm's space, so it follows the swing pose
    // set above.
    Bag({0.0f, -0.66f, 0.0f}, {0.0f, 0.0f, 80.0f}, {red, 1.0f}, &throwingArm);

    CharacterLook rival;
    rival.shirt = {blue, 1.0f};
    rival.skin = {0.6f, 0.42f, 0.3f, 1.0f};
    rival.hair = {0.08f, 0.06f, 0.05f, 1.0f};
    auto& opponent = CharacterModel::Build(rival, nullptr, "Opponent");
    opponent.transform().SetPosition({-1.0f, 0.0f, 9.4f});
    opponent.transform().SetEulerAngles({0.0f, 160.0f, 0.0f});

    Stadium();
    Flags();

    auto& confetti = GameObject::Create("Confetti");
    confetti.transform().SetPosition({0.0f, 0.5f, 8.6f});
    // Turns the forward axis straight up, so the confetti rises from the far board.
    confetti.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& burst = confetti.AddComponent<ParticleSystem>();
    burst.duration = 2.0f;
    burst.looping = true;
    burst.bursts = {{0.0f, 60, 2, 0.25f}};
    burst.coneAngle = 35.0f;
    burst.startSpeed = {3.0f, 5.5f};
    burst.startLifetime = {1.4f, 2.2f};
    burst.startSize = {0.05f, 0.09f};
    burst.startAngularSpeed = {-8.0f, 8.0f};
    burst.gravityModifier = 0.45f;
    burst.drag = 0.8f;
    burst.endAlpha = 0.6f;
    burst.round = false;
    burst.randomColors = {{1.0f, 0.85f, 0.2f, 1.0f}, {0.95f, 0.3f, 0.35f, 1.0f}, {0.3f, 0.7f, 1.0f, 1.0f},
                          {1.0f, 1.0f, 1.0f, 1.0f}, {0.4f, 0.9f, 0.5f, 1.0f}};

    auto& cameraObject = GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 44.0f;
    // In each view the position is set before LookAt, because the direction is worked out from
    // where the camera stands.
    switch (view) {
    case View::Lane:
        cameraObject.transform().SetPosition({0.2f, 2.1f, -2.4f});
        cameraObject.transform().LookAt({0.0f, 0.0f, 7.2f});
        break;
    case View::Board:
        cameraObject.transform().SetPosition({1.1f, 1.5f, 6.6f});
        cameraObject.transform().LookAt({0.0f, 0.2f, 8.3f});
        break;
    case View::Players:
        cameraObject.transform().SetPosition({-0.2f, 1.5f, 6.4f});
        cameraObject.transform().LookAt({-1.0f, 1.0f, 9.4f});
        break;
    }
    // Beyond the ground's farthest corner, which is about 108 away from the lane view's camera, so
    // the ground isn't cut off.
    camera.farClipPlane = 200.0f;
    return camera;
}
