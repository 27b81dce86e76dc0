/*
 * Dresses a level from its definition: sky, fog, sun and ground first, then the set its
 * environment name picks from a table, then onlookers and the spawn table. Set pieces are gathered
 * in one SceneryKit, seeded from the level's template name, and committed to the scene together at
 * the end. The sky and fog go into the shared render settings, while the rest hangs under a tagged
 * Scenery object. Sets are laid out around a lane that runs along +z from the thrower at z = 0.
 */
#include "match/visuals/LevelScenery.h"

#include "match/MatchTuning.h"
#include "match/visuals/SceneryKit.h"
#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <map>

namespace Zibbet {

namespace {

// Along the lane: the bags fly from z = 0 to the hole at z = 21, the far end of a board at 24.5.
constexpr float FAR_END = 26.0f;

// The numeric value also seeds the grain in GroundTexture, so reordering the entries changes how
// the grounds look.
enum class Ground { Grass, Sand, Asphalt, Dirt, Snow };

// A tileable ground: mown stripes on grass, ripples on sand, grit on asphalt and dirt, drifts on snow.
std::shared_ptr<Engine::Texture> GroundTexture(Ground kind, glm::vec3 base) {
    Engine::Bitmap image(128, 128);
    // A fixed seed for each kind paints the same picture every time.
    std::minstd_rand random(static_cast<unsigned>(kind) + 3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Fine grain for the kinds below: a draw of 0 gives 0.96 and a draw of 1 gives 1.04.
            float shade = 1.0f + (unit(random) - 0.5f) * 0.08f;
            switch (kind) {
            // Two stripes of 64 pixels fill the 128-pixel tile, one light and one dark, so the
            // pattern carries on across the seam.
            case Ground::Grass: shade *= (x / 64) % 2 == 0 ? 1.035f : 0.965f; break;
            case Ground::Sand: shade *= 1.0f + 0.04f * std::sin(static_cast<float>(y) * 0.4f + std::sin(x * 0.1f) * 2.0f); break;
            // A second draw per pixel turns about 3 in 100 into bright specks.
            case Ground::Asphalt: shade *= unit(random) > 0.97f ? 1.3f : 1.0f; break;
            case Ground::Dirt: shade *= 1.0f + 0.08f * std::sin(x * 0.23f) * std::sin(y * 0.17f); break;
            // Assigns instead of multiplying, which drops the stronger grain above and keeps snow
            // within 1.5% of its base colour.
            case Ground::Snow: shade = 1.0f + (unit(random) - 0.5f) * 0.03f; break;
            }
            image.SetPixel(x, y, VisualParts::ToBytes(base * shade));
        }
    // The picture has to repeat because GroundPlane lays it with a texture scale of 40.
    return std::make_shared<Engine::Texture>(std::move(image), Engine::TextureFilter::Linear, Engine::TextureWrap::Repeat);
}

// Writes to the current render settings, which are not tied to the level's objects: the values
// stay until something else sets them.
void Sky(const LevelDefinition& level, bool night) {
    Engine::RenderSettings& look = Engine::RenderSettings::Current();
    look.skybox = true;
    look.skyTop = level.skyTopColor;
    look.skyHorizon = level.skyHorizonColor;
    look.skyBottom = glm::vec3(level.groundColor) * 0.8f;
    look.skyExponent = 0.6f;
    // Size zero leaves no sun disc in a night sky.
    look.sunSize = night ? 0.0f : 0.025f;
    look.ambientSky = glm::mix(glm::vec3(level.skyTopColor), glm::vec3(level.skyHorizonColor), 0.5f) * (night ? 0.9f : 0.7f);
    look.ambientGround = glm::vec3(level.groundColor) * 0.55f;
    look.fog = true;
    look.fogColor = level.fogColor;
    look.fogStart = level.fogRange.x;
    // Keeps the fog's end at least 1 m past its start, so its depth is never zero or negative. A
    // range of 50 to 20 becomes 50 to 51.
    look.fogEnd = std::max(level.fogRange.y, level.fogRange.x + 1.0f);
}

// The night light comes down more steeply, at 65 degrees against 42, which shortens shadows: a 1 m
// post casts about 0.47 m instead of 1.11 m.
void Sun(Engine::Transform& root, const LevelDefinition& level, bool night) {
    auto& sun = Engine::GameObject::Create("Sun", &root);
    // From behind the thrower's right shoulder, so the board's face is lit and shadows fall forward.
    sun.transform().SetLocalEulerAngles(night ? glm::vec3(65.0f, 20.0f, 0.0f) : glm::vec3(42.0f, -30.0f, 0.0f));
    auto& light = sun.AddComponent<Engine::DirectionalLight>();
    light.color = level.lightColor;
    light.intensity = 0.85f;
    light.shadowStrength = night ? 0.45f : 0.55f;
}

// The plane lies at y = 0 and is centred on z = 60, so its 400 m reach from z = -140 to 260 and
// more of it lies ahead of the thrower than behind. Flat pieces such as lanes, paths and water are
// raised slightly above it, since surfaces at the same height would flicker.
void GroundPlane(Engine::Transform& root, const LevelDefinition& level, Ground kind) {
    auto material = Engine::Material::Create(glm::vec4(1.0f), GroundTexture(kind, glm::vec3(level.groundColor) * 0.85f));
    material->specular = kind == Ground::Snow ? 0.2f : 0.03f;
    material->textureScale = glm::vec2(40.0f);
    VisualParts::Place("GroundVisual", root, Engine::MeshFactory::Plane({400.0f, 400.0f}, 1, 1.0f), material, {0.0f, 0.0f, 60.0f},
                       glm::vec3(0.0f), glm::vec3(1.0f), false);
}

// A strip the bags fly along, edged by chalk lines: turf in a stadium, a mat elsewhere.
void Lane(SceneryKit& kit, glm::vec4 surface, glm::vec4 lines) {
    // Box takes a centre and a full size. The surface therefore tops out at 0.01 and the lines at
    // 0.018, which keeps the chalk visible above the turf.
    kit.Box({0.0f, 0.005f, 12.0f}, {7.0f, 0.01f, 30.0f}, surface);
    for (float side : {-1.0f, 1.0f})
        kit.Box({side * 3.5f, 0.012f, 12.0f}, {0.12f, 0.012f, 30.0f}, lines);
    kit.Box({0.0f, 0.012f, 3.0f}, {7.0f, 0.012f, 0.12f}, lines); // the foul line
}

// The fence closes the yard on three sides, at x = -12 and 12 and at z = 38, and the side behind
// the thrower is left open to the house. The six trees stand outside the fence; new ones should
// too, to keep the throw clear.
void Backyard(SceneryKit& kit) {
    const glm::vec4 wood{0.66f, 0.48f, 0.3f, 1};
    for (float side : {-1.0f, 1.0f})
        kit.Fence({side * 12.0f, 0, -8.0f}, {side * 12.0f, 0, 38.0f}, 3.2f, wood);
    kit.Fence({-12.0f, 0, 38.0f}, {12.0f, 0, 38.0f}, 3.2f, wood);
    // The family's house behind the thrower, the neighbours' over the far fence.
    kit.House({0.0f, 0, -34.0f}, {30.0f, 10.0f, 12.0f}, 0.0f, {0.62f, 0.76f, 0.86f, 1}, {0.36f, 0.3f, 0.3f, 1});
    kit.Box({0.0f, 0.3f, -25.0f}, {14.0f, 0.6f, 6.0f}, {0.6f, 0.45f, 0.32f, 1}); // the patio deck
    kit.House({-14.0f, 0, 58.0f}, {26.0f, 11.0f, 12.0f}, 186.0f, {0.95f, 0.86f, 0.62f, 1}, {0.55f, 0.25f, 0.2f, 1});
    kit.House({22.0f, 0, 62.0f}, {22.0f, 10.0f, 12.0f}, 172.0f, {0.86f, 0.62f, 0.55f, 1}, {0.3f, 0.3f, 0.35f, 1});
    for (glm::vec3 tree : {glm::vec3(-17, 0, 22), glm::vec3(18, 0, 32), glm::vec3(-19, 0, 44), glm::vec3(6, 0, 46), glm::vec3(17, 0, 4),
                           glm::vec3(-18, 0, -4)})
        kit.RoundTree(tree, 13.0f + kit.Unit() * 5.0f, {0.3f, 0.55f, 0.25f, 1});
    kit.Box({8.0f, 0.6f, 8.0f}, {2.4f, 1.2f, 1.4f}, {0.8f, 0.2f, 0.15f, 1}); // the cooler
    // This runs from 1.18 to 1.32, sinking 0.02 into the body below it so no gap shows, and
    // overhangs it by 0.05 on each side.
    kit.Box({8.0f, 1.25f, 8.0f}, {2.5f, 0.14f, 1.5f}, {0.95f, 0.95f, 0.95f, 1});
}

// What the players' view looks at behind the throwers: a row of trees of the set's kind.
void TreesBehind(SceneryKit& kit, int kind, glm::vec4 leaves, float snow = 0.0f) {
    // Kind 0 is round trees, 1 is pines and any other value palms. The leaf colour is not used for
    // palms, and snow is used for pines alone. Feet are 6 m apart with up to 1.5 m of drift either
    // way, so neighbours stay at least 3 m apart along x.
    for (int i = 0; i < 9; ++i) {
        const glm::vec3 foot(-24.0f + 6.0f * i + (kit.Unit() - 0.5f) * 3.0f, 0, -14.0f - kit.Unit() * 12.0f);
        if (kind == 0)
            kit.RoundTree(foot, 12.0f + kit.Unit() * 5.0f, leaves);
        else if (kind == 1)
            kit.PineTree(foot, 11.0f + kit.Unit() * 6.0f, leaves, snow);
        else
            kit.PalmTree(foot, 10.0f + kit.Unit() * 3.0f, (kit.Unit() - 0.5f) * 5.0f);
    }
}

void Park(SceneryKit& kit) {
    TreesBehind(kit, 0, {0.28f, 0.52f, 0.22f, 1});
    // Even and odd trees take opposite sides, and the smallest offset of 10 m keeps them out of
    // the throw and behind the benches and lamps at 9 m.
    for (int i = 0; i < 26; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        kit.RoundTree({side * (10.0f + kit.Unit() * 20.0f), 0, -5.0f + kit.Unit() * 70.0f}, 12.0f + kit.Unit() * 6.0f,
                      glm::mix(glm::vec4(0.22f, 0.5f, 0.2f, 1), glm::vec4(0.45f, 0.6f, 0.2f, 1), kit.Unit()));
    }
    for (float z : {4.0f, 14.0f, 24.0f}) {
        kit.Bench({-9.0f, 0, z}, 90.0f);
        kit.LampPost({9.0f, 0, z}, 4.5f);
    }
    kit.Box({-6.5f, 0.006f, 20.0f}, {2.5f, 0.012f, 80.0f}, {0.6f, 0.54f, 0.42f, 1}); // the gravel path
    // Ten trees 6.5 m apart, from x = -30 to 28.5 before the drift, close off the view past the
    // board.
    for (int i = 0; i < 10; ++i) // the wood beyond the far end
        kit.RoundTree({-30.0f + 6.5f * i + (kit.Unit() - 0.5f) * 3.0f, 0, 42.0f + kit.Unit() * 14.0f}, 14.0f + kit.Unit() * 6.0f,
                      glm::mix(glm::vec4(0.2f, 0.45f, 0.18f, 1), glm::vec4(0.4f, 0.55f, 0.2f, 1), kit.Unit()));
}

void Beach(SceneryKit& kit) {
    // Palms ignore the leaf colour, so the white here is just a filler.
    TreesBehind(kit, 2, glm::vec4(1.0f));
    // Centred on 120 and 170 deep, the water begins at z = 35. Moving the shore means changing
    // both numbers, and the surf with them.
    kit.Box({0.0f, 0.02f, 120.0f}, {400.0f, 0.04f, 170.0f}, {0.12f, 0.5f, 0.75f, 1});  // the sea
    // The top is at 0.045, just over the sea's 0.04, so the strip shows along the water's edge.
    kit.Box({0.0f, 0.025f, 36.5f}, {400.0f, 0.04f, 1.2f}, {0.95f, 0.98f, 1.0f, 1});   // surf
    for (float z : {-2.0f, 12.0f, 26.0f}) {
        kit.PalmTree({-12.0f - kit.Unit() * 4.0f, 0, z}, 10.0f, 2.5f);
        kit.PalmTree({12.0f + kit.Unit() * 4.0f, 0, z + 5.0f}, 11.0f, -2.5f);
    }
    const glm::vec4 cloths[] = {{0.95f, 0.3f, 0.3f, 1}, {0.2f, 0.6f, 0.95f, 1}, {1.0f, 0.85f, 0.2f, 1}};
    // Sides alternate while the cloths go round in threes, so neighbours on the same side differ
    // in colour: the first four on the left take cloths 0, 2, 1 and 0.
    for (int i = 0; i < 8; ++i)
        kit.Umbrella({(i % 2 == 0 ? -1.0f : 1.0f) * (7.0f + kit.Unit() * 5.0f), 0, 4.0f + 4.5f * i}, cloths[i % 3], {1, 1, 1, 1});
    kit.Box({-3.0f, 1.0f, 33.0f}, {0.3f, 2.0f, 0.3f}, {0.9f, 0.9f, 0.9f, 1}); // the volleyball net's posts
    kit.Box({9.0f, 1.0f, 33.0f}, {0.3f, 2.0f, 0.3f}, {0.9f, 0.9f, 0.9f, 1});
    // Twelve metres wide around x = 3, the net reaches from -3 to 9, exactly between its posts.
    kit.Box({3.0f, 2.0f, 33.0f}, {12.0f, 0.8f, 0.05f}, {0.95f, 0.95f, 0.95f, 1});
}

void Tailgate(SceneryKit& kit) {
    const glm::vec4 paints[] = {{0.8f, 0.15f, 0.15f, 1}, {0.15f, 0.3f, 0.7f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.15f, 0.15f, 0.17f, 1},
                                {0.9f, 0.75f, 0.2f, 1},  {0.3f, 0.55f, 0.35f, 1}};
    // Six cars for six paints, so the index needs no wrapping; a seventh car would read past the
    // array.
    for (int i = 0; i < 6; ++i) // the pickup truck row behind the throwers
        kit.Car({-15.0f + 6.0f * i, 0, -12.0f}, 0.0f, paints[i]);
    for (int i = 0; i < 9; ++i)
        for (float side : {-1.0f, 1.0f}) {
            // Cars are parked side-on to the lane with up to 4 degrees of slant. The remainder
            // matters if Unit returns exactly 1: index 6 then wraps to 0 and stays inside the
            // array.
            kit.Car({side * 11.0f, 0, -4.0f + 5.0f * i}, side * 90.0f + (kit.Unit() - 0.5f) * 8.0f,
                    paints[static_cast<std::size_t>(kit.Unit() * 6) % 6]);
            // Offset by 2.5 m, half the 5 m spacing, so a line falls midway between two cars: at z
            // = 1 after the car at -1.5 would be wrong, while -1.5 between -4 and 1 is right.
            kit.Box({side * 8.2f, 0.011f, -6.5f + 5.0f * i}, {3.5f, 0.012f, 0.15f}, {0.95f, 0.95f, 0.9f, 1}); // bay lines
        }
    // The stadium the fans are heading to, on the skyline.
    kit.Stand({0.0f, 0, 70.0f}, 180.0f, 70.0f, 14, 0.0f, {0.62f, 0.64f, 0.68f, 1}, {0.75f, 0.2f, 0.2f, 1});
    kit.Floodlight({-30.0f, 0, 72.0f}, 22.0f, 180.0f);
    kit.Floodlight({30.0f, 0, 72.0f}, 22.0f, 180.0f);
}

void Barn(SceneryKit& kit) {
    TreesBehind(kit, 0, {0.55f, 0.5f, 0.18f, 1});
    kit.House({-6.0f, 0, 46.0f}, {18.0f, 10.0f, 14.0f}, 188.0f, {0.68f, 0.16f, 0.12f, 1}, {0.3f, 0.28f, 0.26f, 1});
    // The big doors' white frame and cross, on the face towards the lane.
    const glm::vec3 doors(-6.0f - 7.1f * std::sin(glm::radians(8.0f)), 0.0f, 46.0f - 7.1f * std::cos(glm::radians(8.0f)));
    const glm::vec4 white{0.95f, 0.92f, 0.85f, 1};
    kit.Box(doors + glm::vec3(0, 3.0f, 0), {6.0f, 6.0f, 0.15f}, {0.45f, 0.1f, 0.08f, 1}, 8.0f);
    // A unit cube, kept between calls, that the matrix below stretches into a bar.
    static const auto bar = Engine::MeshFactory::Box(glm::vec3(1.0f));
    for (float roll : {45.0f, -45.0f}) {
        // The matrix works from right to left: stretch the bar, roll it to a diagonal, turn it
        // with the wall, then move it to the middle of the doors. Rolling after the turn would tip
        // the bar out of the door's plane. Its 8.2 m is a little under the 8.49 m diagonal of the
        // 6 m panel.
        glm::mat4 cross = glm::translate(glm::mat4(1.0f), doors + glm::vec3(0, 3.0f, -0.1f));
        cross = glm::rotate(cross, glm::radians(8.0f), glm::vec3(0, 1, 0));
        cross = glm::rotate(cross, glm::radians(roll), glm::vec3(0, 0, 1));
        kit.solid.Append(*bar, glm::scale(cross, {0.35f, 8.2f, 0.15f}), white);
    }
    kit.Box({0.0f, 0.01f, 110.0f}, {400.0f, 0.02f, 120.0f}, {0.45f, 0.55f, 0.25f, 1}); // the pasture
    kit.Box({14.0f, 7.0f, 48.0f}, {4.0f, 14.0f, 4.0f}, {0.75f, 0.75f, 0.72f, 1}); // the silo
    const glm::vec4 wood{0.6f, 0.45f, 0.3f, 1};
    for (float side : {-1.0f, 1.0f})
        kit.Fence({side * 10.0f, 0, -6.0f}, {side * 10.0f, 0, 34.0f}, 1.6f, wood);
    for (glm::vec3 bale : {glm::vec3(-7, 0, 6), glm::vec3(-7.5f, 0, 9), glm::vec3(7, 0, 14), glm::vec3(8, 0, 26), glm::vec3(-8, 0, 30)})
        kit.HayBale(bale, kit.Unit() * 180.0f);
    // Starting 18 m out, these stay well outside the fences at 10 m.
    for (int i = 0; i < 8; ++i)
        kit.RoundTree({(i % 2 == 0 ? -1.0f : 1.0f) * (18.0f + kit.Unit() * 15.0f), 0, 10.0f + i * 8.0f}, 10.0f, {0.55f, 0.5f, 0.18f, 1});
}

void NightStadium(SceneryKit& kit, float crowd) {
    const glm::vec4 concrete{0.45f, 0.47f, 0.52f, 1}, wall{0.1f, 0.2f, 0.45f, 1};
    // The stands stay at least 30% full even when the level asks for no crowd.
    const float density = std::max(crowd, 0.3f);
    // A stand at turn 0 looks along +z, so the four turns of 90, -90, 180 and 0 make them all face
    // the lane. A stand moved to another side needs a new turn as well.
    kit.Stand({-12.0f, 0, 12.0f}, 90.0f, 44.0f, 10, density, concrete, wall);
    kit.Stand({12.0f, 0, 12.0f}, -90.0f, 44.0f, 10, density, concrete, wall);
    kit.Stand({0.0f, 0, 36.0f}, 180.0f, 24.0f, 10, density, concrete, wall);
    kit.Stand({0.0f, 0, -12.0f}, 0.0f, 30.0f, 10, density, concrete, wall); // behind the throwers
    // The masts mirror each other across the lane, turned 30 degrees inwards: the far right one
    // gets 210 and the near right one -30.
    for (float side : {-1.0f, 1.0f}) {
        kit.Floodlight({side * 22.0f, 0, 40.0f}, 26.0f, 180.0f + side * 30.0f);
        kit.Floodlight({side * 22.0f, 0, -8.0f}, 26.0f, side * -30.0f);
    }
    // Lamp gantries along the top of the far stand: the lights the crowd sits under.
    for (int i = 0; i < 6; ++i)
        kit.glow.Append(*Engine::MeshFactory::Box({2.4f, 0.9f, 0.3f}),
                        glm::translate(glm::mat4(1.0f), {-10.0f + 4.0f * i, 10.5f, 36.0f + 12.4f}), {1.0f, 0.97f, 0.85f, 1.0f});
    const glm::vec4 adverts[] = {{0.95f, 0.35f, 0.2f, 1}, {0.15f, 0.55f, 0.95f, 1}, {0.98f, 0.8f, 0.15f, 1}, {0.6f, 0.3f, 0.9f, 1}};
    // The right side starts one colour later, so boards facing each other across the lane differ:
    // pair 0 shows colours 0 and 1. They stand 1 m in front of the side stands.
    for (int i = 0; i < 8; ++i)
        for (float side : {-1.0f, 1.0f})
            kit.Hoarding({side * 11.0f, 0, -2.0f + 4.5f * i}, 90.0f, adverts[(i + (side > 0 ? 1 : 0)) % 4] * 0.9f);
}

void Lakeside(SceneryKit& kit) {
    TreesBehind(kit, 1, {0.15f, 0.38f, 0.22f, 1});
    // The lake starts at z = 35, which is also where the 14 m jetty begins.
    kit.Box({0.0f, 0.02f, 110.0f}, {400.0f, 0.04f, 150.0f}, {0.2f, 0.42f, 0.6f, 1}); // the lake
    kit.Box({14.0f, 0.4f, 42.0f}, {3.0f, 0.2f, 14.0f}, {0.55f, 0.4f, 0.26f, 1});       // the jetty
    for (int i = 0; i < 7; ++i)
        kit.Mountain({-90.0f + 30.0f * i + kit.Unit() * 10.0f, 0, 170.0f + kit.Unit() * 20.0f}, 30.0f + kit.Unit() * 15.0f,
                     35.0f + kit.Unit() * 25.0f, {0.35f, 0.42f, 0.5f, 1}, {0.92f, 0.95f, 1.0f, 1});
    // Trees end at z = 34, just short of the shore, and keep 11 m or more from the middle of the
    // lane.
    for (int i = 0; i < 20; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        kit.PineTree({side * (11.0f + kit.Unit() * 18.0f), 0, -6.0f + kit.Unit() * 40.0f}, 9.0f + kit.Unit() * 6.0f,
                     {0.15f, 0.38f, 0.22f, 1});
    }
}

void SnowyCabin(SceneryKit& kit) {
    TreesBehind(kit, 1, {0.12f, 0.3f, 0.2f, 1}, 0.7f);
    kit.House({8.0f, 0, 44.0f}, {14.0f, 6.0f, 10.0f}, 168.0f, {0.45f, 0.3f, 0.2f, 1}, {0.95f, 0.96f, 1.0f, 1});
    // Starts at y = 6, the height given to the cabin, and rises to 10.
    kit.Box({12.0f, 8.0f, 43.0f}, {1.2f, 4.0f, 1.2f}, {0.5f, 0.45f, 0.42f, 1}); // chimney
    for (int i = 0; i < 28; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        kit.PineTree({side * (10.0f + kit.Unit() * 24.0f), 0, -6.0f + kit.Unit() * 60.0f}, 8.0f + kit.Unit() * 7.0f,
                     {0.12f, 0.3f, 0.2f, 1}, 0.7f);
    }
}

void Snowfall(Engine::Transform& root) {
    auto& snow = Engine::GameObject::Create("Snowfall", &root);
    snow.transform().SetLocalPosition({0.0f, 16.0f, 16.0f});
    // Pitched a quarter turn so the cone points down from its height of 16 m.
    snow.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& flakes = snow.AddComponent<Engine::ParticleSystem>();
    // Looping starts the 4 s run again and again, so the snow does not stop.
    flakes.looping = true;
    flakes.duration = 4.0f;
    // A wide cone from high up: the flakes spread over the lane as they drift down.
    flakes.rateOverTime = 90.0f;
    flakes.coneAngle = 70.0f;
    flakes.startSpeed = {1.2f, 2.2f};
    flakes.startLifetime = {9.0f, 12.0f};
    flakes.startSize = {0.2f, 0.35f};
    flakes.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    flakes.endAlpha = 0.6f;
    // Must come after the settings above, since it runs with them. Ten seconds at 90 a second
    // emits about 900 flakes, and as they live 9 to 12 s nearly all are still in the air.
    flakes.Simulate(10.0f); // already snowing when the match starts
}

// The little table the waiting bag lies on, under the spawn point's ledge.
void SpawnTable(SceneryKit& kit) {
    // Heights are worked down from the bag. With a spawn height of 1.0 and a bag radius of 0.2,
    // the top is at 0.78, the slab fills 0.68 to 0.78 and the legs stand from 0 to 0.68. The spawn
    // point must be high enough to keep the top above 0.1, or the legs would have no height.
    const glm::vec3 spawn = MatchTuning::SPAWN_POSITION;
    const float top = spawn.y - MatchTuning::BAG_RADIUS - 0.02f;
    const glm::vec4 wood{0.5f, 0.33f, 0.2f, 1};
    kit.Box({spawn.x, top - 0.05f, spawn.z}, {0.9f, 0.1f, 1.0f}, wood);
    for (float x : {-0.38f, 0.38f})
        for (float z : {-0.42f, 0.42f})
            kit.Box({spawn.x + x, (top - 0.1f) * 0.5f, spawn.z + z}, {0.07f, top - 0.1f, 0.07f}, wood * 0.8f);
}

// What one environment name stands for; a new set needs a builder and an entry in the table below.
struct Environment {
    Ground ground;
    bool night;
    glm::vec4 lane; // alpha 0: no lane
    // Builders share one signature so Build can call them alike. The crowd density matters to the
    // night stadium, and the other entries drop it.
    std::function<void(SceneryKit&, float crowd)> build;
};

// Built on the first call and kept, so references into it stay valid. Keys must match the level's
// environment text exactly, including case. Build relies on "backyard" being here and also tests
// for "snowy_cabin" by name.
const std::map<std::string, Environment>& Environments() {
    static const std::map<std::string, Environment> environments{
        {"backyard", {Ground::Grass, false, {0.0f, 0.0f, 0.0f, 0.0f}, [](SceneryKit& kit, float) { Backyard(kit); }}},
        {"park", {Ground::Grass, false, {0.0f, 0.0f, 0.0f, 0.0f}, [](SceneryKit& kit, float) { Park(kit); }}},
        {"beach", {Ground::Sand, false, {0.0f, 0.0f, 0.0f, 0.0f}, [](SceneryKit& kit, float) { Beach(kit); }}},
        {"tailgate", {Ground::Asphalt, false, {0.3f, 0.52f, 0.25f, 1.0f}, [](SceneryKit& kit, float) { Tailgate(kit); }}},
        {"barn", {Ground::Dirt, false, {0.0f, 0.0f, 0.0f, 0.0f}, [](SceneryKit& kit, float) { Barn(kit); }}},
        {"night_stadium", {Ground::Grass, true, {0.2f, 0.45f, 0.22f, 1.0f}, NightStadium}},
        {"lakeside", {Ground::Grass, false, {0.0f, 0.0f, 0.0f, 0.0f}, [](SceneryKit& kit, float) { Lakeside(kit); }}},
        {"snowy_cabin", {Ground::Snow, false, {0.0f, 0.0f, 0.0f, 0.0f}, [](SceneryKit& kit, float) { SnowyCabin(kit); }}},
    };
    return environments;
}

} // namespace

// The names come out in alphabetical order, because the map is sorted by key.
std::vector<std::string> LevelScenery::EnvironmentNames() {
    std::vector<std::string> names;
    for (const auto& [name, environment] : Environments())
        names.push_back(name);
    return names;
}

std::string LevelScenery::GroundName(const std::string& environment) {
    const auto found = Environments().find(environment);
    // An unknown name counts as grass, which agrees with Build dressing it as a backyard. Testing
    // for the end first avoids reading a missing entry.
    switch (found == Environments().end() ? Ground::Grass : found->second.ground) {
    case Ground::Sand: return "sand";
    case Ground::Asphalt: return "asphalt";
    case Ground::Dirt: return "dirt";
    case Ground::Snow: return "snow";
    case Ground::Grass: break;
    }
    return "grass";
}

void LevelScenery::Build(Engine::GameObject& levelRoot, const LevelDefinition& definition) {
    // Made and tagged before the drawing check, so the tagged object exists even where nothing is
    // drawn. The render settings are left alone in that case.
    auto& root = Engine::GameObject::Create("Scenery", &levelRoot.transform());
    root.SetTag(ENVIRONMENT_TAG);
    if (!VisualParts::Enabled())
        return;
    auto found = Environments().find(definition.environment);
    if (found == Environments().end()) {
        Engine::Log::Warning("LevelScenery - unknown environment '" + definition.environment + "' in " + definition.templateName +
                             "; dressing it as a backyard");
        // This lookup has to succeed, as its result is used without another check.
        found = Environments().find("backyard");
    }
    const Environment& environment = found->second;
    Sky(definition, environment.night);
    Sun(root.transform(), definition, environment.night);
    GroundPlane(root.transform(), definition, environment.ground);

    // Seeding from the template name gives a level the same layout at each build, while two levels
    // in the same environment can differ. An extra Unit call in a builder shifts the random
    // choices that follow it.
    SceneryKit kit(static_cast<std::uint32_t>(std::hash<std::string>{}(definition.templateName)));
    if (environment.lane.a > 0.0f)
        Lane(kit, environment.lane, {0.95f, 0.96f, 0.92f, 1.0f});
    environment.build(kit, definition.crowdDensity);
    // Onlookers along the lane, as many as the level's crowd density asks (stands hold their own).
    if (!environment.night) {
        // The fraction is cut off and the right side takes the odd one: a density of 0.25 gives 15
        // people, 7 on the left and 8 on the right.
        const int onlookers = static_cast<int>(definition.crowdDensity * 60.0f);
        kit.Spectators({-9.5f, 0, 2.0f}, {-6.0f, 0, FAR_END}, onlookers / 2);
        kit.Spectators({6.0f, 0, 2.0f}, {9.5f, 0, FAR_END}, onlookers - onlookers / 2);
    }
    SpawnTable(kit);
    // Pieces have to be in the kit before this point, so new scenery belongs above it. Snowfall
    // can follow because it makes its own object under the root.
    kit.Commit(root.transform());
    if (definition.environment == "snowy_cabin")
        Snowfall(root.transform());
}

} // namespace Zibbet
