/*
 * Builds simple props by stretching a small set of shared unit meshes with matrices and appending
 * them to one of two batches, solid for lit parts and glow for parts that shine. At sets a prop's
 * frame at its foot and Scaled fits each piece inside that frame, so pieces are written as offsets
 * and sizes relative to the prop. Random variation comes from the kit's single generator, so call
 * order matters: an added, removed or moved draw changes the random props after it for the same
 * seed. Commit runs last and turns the filled batches into scene objects.
 */
#include "match/visuals/SceneryKit.h"

#include "match/visuals/VisualParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace Zibbet {

namespace {

using Engine::MeshFactory;

// Unit shapes, scaled into place.
struct Shapes {
    std::shared_ptr<Engine::Mesh> box = MeshFactory::Box(glm::vec3(1.0f));
    std::shared_ptr<Engine::Mesh> soft = MeshFactory::RoundedBox(glm::vec3(1.0f), 0.12f, 2);
    std::shared_ptr<Engine::Mesh> cylinder = MeshFactory::Cylinder(0.5f, 1.0f, 12);
    std::shared_ptr<Engine::Mesh> sphere = MeshFactory::Sphere(0.5f, 12, 8);
    // Unlike the centred box, cylinder and sphere, the cone has its base at the origin, so an
    // offset given for a cone places its base and not its middle.
    std::shared_ptr<Engine::Mesh> cone = VisualParts::Cone(0.5f, 1.0f, 12);
    std::shared_ptr<Engine::Mesh> prism = MeshFactory::Cylinder(0.5f, 1.0f, 3);
    std::shared_ptr<Engine::Mesh> head = MeshFactory::Sphere(0.5f, 8, 5); // crowds have thousands
};

// Built on the first call and kept, so all kits stretch the same meshes and none is rebuilt per
// prop.
const Shapes& Shape() {
    static const Shapes shapes;
    return shapes;
}

// The turn applies before the move, so a prop spins about its own foot and lands at the position
// whatever its yaw.
glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

// The scale is innermost, so the offset runs along the frame's turned axes and is not multiplied
// by the size. A piece at y 0.45 with height 0.9 spans 0 to 0.9.
glm::mat4 Scaled(const glm::mat4& frame, glm::vec3 offset, glm::vec3 size) {
    return glm::scale(glm::translate(frame, offset), size);
}

const std::array<glm::vec4, 8> SHIRTS{{{0.86f, 0.2f, 0.2f, 1}, {0.2f, 0.42f, 0.86f, 1}, {0.96f, 0.8f, 0.2f, 1},
                                       {0.95f, 0.95f, 0.95f, 1}, {0.22f, 0.66f, 0.36f, 1}, {0.16f, 0.16f, 0.2f, 1},
                                       {0.95f, 0.5f, 0.15f, 1}, {0.6f, 0.3f, 0.75f, 1}}};
const std::array<glm::vec4, 4> SKINS{{{0.96f, 0.8f, 0.64f, 1}, {0.88f, 0.68f, 0.5f, 1}, {0.7f, 0.5f, 0.34f, 1}, {0.45f, 0.3f, 0.2f, 1}}};

} // namespace

void SceneryKit::Box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, float yaw) {
    solid.Append(*Shape().box, Scaled(At(centre, yaw), glm::vec3(0.0f), size), colour);
}

// The trunk fills the lower half of the height and three shrinking balls make the crown. At height
// 4 the balls sit at about 2.48, 2.96 and 3.44 with diameters 1.8, 1.48 and 1.15, so the top comes
// out near 4.
void SceneryKit::RoundTree(glm::vec3 foot, float height, glm::vec4 leaves) {
    const glm::mat4 at = At(foot, Unit() * 360.0f);
    solid.Append(*Shape().cylinder, Scaled(at, {0, height * 0.25f, 0}, {height * 0.05f, height * 0.5f, height * 0.05f}), {0.42f, 0.3f, 0.2f, 1});
    const float crown = height * 0.45f;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 offset((Unit() - 0.5f) * crown * 0.6f, height * (0.62f + 0.12f * i), (Unit() - 0.5f) * crown * 0.6f);
        // Each ball draws its own brightness between 0.85 and 1.05 of the leaf colour, which keeps
        // the three apart to the eye.
        solid.Append(*Shape().sphere, Scaled(at, offset, glm::vec3(crown * (1.0f - 0.18f * i))), leaves * (0.85f + 0.2f * Unit()));
    }
}

// Three overlapping cones narrow upwards. At height 10 their bases are at 1.5, 4 and 6.5 and each
// is 4.5 tall, so the tip reaches 11, a tenth above the height asked for. The trunk ends at 2,
// inside the lowest cone, and stays 0.3 thick at any height.
void SceneryKit::PineTree(glm::vec3 foot, float height, glm::vec4 needles, float snow) {
    const glm::mat4 at = At(foot, Unit() * 360.0f);
    solid.Append(*Shape().cylinder, Scaled(at, {0, height * 0.1f, 0}, {0.3f, height * 0.2f, 0.3f}), {0.36f, 0.25f, 0.17f, 1});
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        const float radius = height * (0.32f - 0.08f * t);
        // Higher tiers whiten more: with snow at 1 the mix is 0.4, 0.6 and 0.8, and with snow at 0
        // the needles keep their colour.
        const glm::vec4 colour = glm::mix(needles, glm::vec4(0.96f, 0.97f, 1.0f, 1.0f), snow * (0.4f + 0.2f * t));
        solid.Append(*Shape().cone, Scaled(at, {0, height * (0.15f + 0.25f * t), 0}, {radius * 2, height * 0.45f, radius * 2}), colour);
    }
}

void SceneryKit::PalmTree(glm::vec3 foot, float height, float lean) {
    // A trunk of leaning rings, fronds drooping from the top.
    glm::vec3 top = foot;
    const int rings = 14;
    for (int i = 0; i < rings; ++i) {
        const float t = static_cast<float>(i) / rings;
        // Squaring t keeps the foot upright and bends the trunk more towards the top. The last
        // ring has t = 13/14, so it leans by about 0.86 of the lean given.
        const glm::vec3 centre = foot + glm::vec3(lean * t * t, t * height, 0.0f);
        // Rings are 1.6 times as tall as their spacing, so they overlap and leave no gaps where
        // the trunk bends.
        solid.Append(*Shape().cylinder, Scaled(At(centre), glm::vec3(0.0f), {0.8f - 0.3f * t, height / rings * 1.6f, 0.8f - 0.3f * t}),
                     glm::vec4(0.6f, 0.46f, 0.3f, 1) * (i % 2 == 0 ? 1.0f : 0.88f));
        top = centre;
    }
    for (int frond = 0; frond < 7; ++frond) {
        // Seven steps of 51.4 degrees come to 359.8, a full circle. The 25 degree tilt about x
        // comes after the yaw, so each frond dips along its own outward direction. Adding one ring
        // spacing to the last ring puts the crown at exactly the full height.
        const glm::mat4 at = glm::rotate(At(top + glm::vec3(0, height / rings, 0), frond * 51.4f), glm::radians(25.0f), glm::vec3(1, 0, 0));
        solid.Append(*Shape().sphere, Scaled(at, {0, 0, 1.4f}, {0.7f, 0.12f, 3.0f}), {0.25f, 0.55f, 0.22f, 1});
    }
    solid.Append(*Shape().sphere, Scaled(At(top + glm::vec3(0, height / rings, 0)), glm::vec3(0.0f), glm::vec3(0.6f)), {0.45f, 0.33f, 0.15f, 1});
}

void SceneryKit::Fence(glm::vec3 from, glm::vec3 to, float height, glm::vec4 wood) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // This yaw turns +z onto the fence's direction, so a box's z size runs along the fence and its
    // x size is the thickness.
    const float yaw = glm::degrees(std::atan2(along.x, along.z));
    const int pickets = static_cast<int>(length / 0.7f);
    // Both ends get a picket, one more than the number of gaps: a length of 7.2 gives 10 gaps of
    // 0.72 and 11 pickets. Under 0.7 there are no gaps, and the max keeps the division from being
    // 0 / 0, leaving one picket at the start.
    for (int i = 0; i <= pickets; ++i) {
        const glm::vec3 foot = from + along * (static_cast<float>(i) / std::max(pickets, 1));
        solid.Append(*Shape().box, Scaled(At(foot, yaw), {0, height * 0.5f, 0}, {0.12f, height, 0.55f}), wood * (0.9f + 0.1f * Unit()));
    }
    // The rails are 0.08 thick and centred 0.1 to one side, so they rest against the pickets' face
    // at 0.06.
    for (float rail : {0.3f, 0.75f})
        solid.Append(*Shape().box, Scaled(At(from + along * 0.5f, yaw), {0.1f, height * rail, 0}, {0.08f, 0.2f, length}), wood * 0.8f);
}

void SceneryKit::House(glm::vec3 foot, glm::vec3 size, float yaw, glm::vec4 walls, glm::vec4 roof) {
    const glm::mat4 at = At(foot, yaw);
    solid.Append(*Shape().box, Scaled(at, {0, size.y * 0.5f, 0}, size), walls);
    // A pitched roof: a three-sided prism along the house (the factory's first corner points
    // along its x, turned up here), with eaves over the walls.
    const float roofHeight = size.x * 0.35f;
    // Sends x to y, y to z and z to x. Being a pure rotation, it keeps the triangles' winding,
    // which a plain swap of two axes would reverse.
    const glm::mat4 turn(glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 0, 1));
    // The unit prism's triangle is 0.75 high with its base 0.25 below the centre, so this lift
    // brings the base level with the top of the walls. For a house 6 wide the roof is 2.1 high and
    // its centre is raised by 0.7.
    const glm::mat4 prism = glm::translate(at, {0, size.y + roofHeight * 0.25f / 0.75f, 0}) * turn;
    // Dividing by 0.75 and 0.866, the unit triangle's height and side, makes the sizes exact: a
    // width of 6 gets a roof 6.9 wide, 0.45 over each wall.
    solid.Append(*Shape().prism, glm::scale(prism, {roofHeight / 0.75f, size.z * 1.06f, size.x * 1.15f / 0.866f}), roof);
    // Windows and a door on the front.
    const glm::vec4 pane{0.55f, 0.7f, 0.85f, 1.0f};
    // The panes are centred on the front wall's plane, so half their 0.05 thickness stands out and
    // they do not share a surface with the wall.
    for (float x : {-0.3f, 0.3f})
        solid.Append(*Shape().box, Scaled(at, {x * size.x, size.y * 0.6f, size.z * 0.5f}, {size.x * 0.18f, size.y * 0.22f, 0.05f}), pane);
    solid.Append(*Shape().box, Scaled(at, {0, size.y * 0.22f, size.z * 0.5f}, {size.x * 0.14f, size.y * 0.44f, 0.05f}), roof * 0.8f);
}

void SceneryKit::Car(glm::vec3 foot, float yaw, glm::vec4 paint) {
    const glm::mat4 at = At(foot, yaw);
    solid.Append(*Shape().soft, Scaled(at, {0, 0.75f, 0}, {2.0f, 0.8f, 4.4f}), paint);
    solid.Append(*Shape().soft, Scaled(at, {0, 1.4f, -0.2f}, {1.8f, 0.65f, 2.3f}), glm::vec4(0.25f, 0.3f, 0.36f, 1.0f));
    // The quarter turn about z lays each cylinder's axis across the car. A centre at 0.38 with
    // diameter 0.76 puts the wheels on the ground, and they stick out 0.1 past the body.
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.4f, 1.4f})
            solid.Append(*Shape().cylinder, Scaled(glm::rotate(glm::translate(at, {x, 0.38f, z}), glm::radians(90.0f), glm::vec3(0, 0, 1)),
                                                   glm::vec3(0.0f), {0.76f, 0.3f, 0.76f}),
                         {0.1f, 0.1f, 0.1f, 1});
}

void SceneryKit::Umbrella(glm::vec3 foot, glm::vec4 cloth, glm::vec4 stripe) {
    const glm::mat4 at = At(foot, Unit() * 360.0f);
    // The pole ends at 2.6, inside the cloth cone that starts at 2.3, so its end is covered.
    solid.Append(*Shape().cylinder, Scaled(at, {0, 1.3f, 0}, {0.08f, 2.6f, 0.08f}), {0.9f, 0.9f, 0.9f, 1});
    solid.Append(*Shape().cone, Scaled(at, {0, 2.3f, 0}, {3.4f, 0.7f, 3.4f}), cloth);
    solid.Append(*Shape().cone, Scaled(at, {0, 2.31f, 0}, {2.0f, 0.42f, 2.0f}), stripe);
    // A towel in its shade.
    solid.Append(*Shape().box, Scaled(at, {0.8f, 0.02f, 0}, {1.0f, 0.03f, 2.0f}), stripe);
}

void SceneryKit::HayBale(glm::vec3 foot, float yaw) {
    // Raised by its radius of 0.7 and tipped on its side, the bale touches the ground. The scale
    // follows the turn, so its y size of 1.3 is the length along the axis.
    const glm::mat4 at = glm::rotate(At(foot + glm::vec3(0, 0.7f, 0), yaw), glm::radians(90.0f), glm::vec3(0, 0, 1));
    solid.Append(*Shape().cylinder, glm::scale(at, {1.4f, 1.3f, 1.4f}), glm::vec4(0.86f, 0.72f, 0.38f, 1) * (0.9f + 0.1f * Unit()));
}

void SceneryKit::Bench(glm::vec3 foot, float yaw) {
    const glm::mat4 at = At(foot, yaw);
    const glm::vec4 wood{0.55f, 0.36f, 0.2f, 1}, iron{0.2f, 0.2f, 0.22f, 1};
    solid.Append(*Shape().box, Scaled(at, {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}), wood);
    solid.Append(*Shape().box, Scaled(at, {0, 0.75f, -0.25f}, {1.8f, 0.4f, 0.06f}), wood);
    for (float x : {-0.8f, 0.8f})
        solid.Append(*Shape().box, Scaled(at, {x, 0.22f, 0}, {0.08f, 0.45f, 0.45f}), iron);
}

void SceneryKit::LampPost(glm::vec3 foot, float height) {
    solid.Append(*Shape().cylinder, Scaled(At(foot), {0, height * 0.5f, 0}, {0.12f, height, 0.12f}), {0.15f, 0.16f, 0.18f, 1});
    // The lamp goes into the glow batch, and its lower edge dips 0.025 below the post's top so no
    // gap shows.
    glow.Append(*Shape().sphere, Scaled(At(foot), {0, height + 0.2f, 0}, glm::vec3(0.45f)), {1.0f, 0.93f, 0.7f, 1});
}

// The frame's origin is at the feet and the figure stands about 1.83 tall. The frame must carry no
// scale, or the body would be stretched with it.
void SceneryKit::Person(const glm::mat4& at, glm::vec4 shirt) {
    // A float draw can round up to 1.0, which would index one past the end; the modulo wraps it to
    // the first entry.
    const glm::vec4 skin = SKINS[static_cast<std::size_t>(Unit() * SKINS.size()) % SKINS.size()];
    solid.Append(*Shape().box, Scaled(at, {0, 0.45f, 0}, {0.36f, 0.9f, 0.24f}), {0.2f, 0.22f, 0.3f, 1});
    solid.Append(*Shape().box, Scaled(at, {0, 1.2f, 0}, {0.5f, 0.65f, 0.3f}), shirt);
    solid.Append(*Shape().head, Scaled(at, {0, 1.68f, 0}, glm::vec3(0.3f)), skin);
    // Some wave, some clap: an arm up here and there makes a crowd look alive.
    if (Unit() < 0.3f)
        solid.Append(*Shape().box, Scaled(at, {0.3f, 1.75f, 0}, {0.12f, 0.6f, 0.12f}), shirt);
}

void SceneryKit::Stand(glm::vec3 origin, float yaw, float width, int rows, float density, glm::vec4 concrete, glm::vec4 wall) {
    const glm::mat4 at = At(origin, yaw);
    for (int row = 0; row < rows; ++row) {
        // Every step is a box from the ground up, so no underside shows. Row 2 is 1.8 high and
        // runs from 2.4 to 3.6 behind the front.
        const float depth = 1.2f * static_cast<float>(row), height = 0.6f * static_cast<float>(row + 1);
        solid.Append(*Shape().box, Scaled(at, {0, height * 0.5f, -depth - 0.6f}, {width, height, 1.2f}),
                     concrete * (row % 2 == 0 ? 1.0f : 0.92f));
        // Seats keep 0.5 clear of both ends: a width of 10 gives 13 places, from -4.5 to 3.9.
        // Density is the chance that each is taken, so 1 fills them all.
        for (float x = -width * 0.5f + 0.5f; x < width * 0.5f - 0.5f; x += 0.7f) {
            if (Unit() > density)
                continue;
            const glm::vec4 shirt = SHIRTS[static_cast<std::size_t>(Unit() * SHIRTS.size()) % SHIRTS.size()];
            // Feet are sunk 0.5 into the step, which makes standing figures pass for seated ones.
            Person(Scaled(at, {x + (Unit() - 0.5f) * 0.2f, height - 0.5f, -depth - 0.55f}, glm::vec3(1.0f)), shirt);
        }
    }
    const float top = 0.6f * static_cast<float>(rows);
    // The back wall starts where the last step ends and rises 3 above it: five rows give steps up
    // to 3 and a wall 6 high.
    solid.Append(*Shape().box, Scaled(at, {0, top * 0.5f + 1.5f, -1.2f * rows - 0.2f}, {width, top + 3.0f, 0.4f}), wall);
    solid.Append(*Shape().box, Scaled(at, {0, 0.5f, 0.1f}, {width, 1.0f, 0.2f}), wall);
}

void SceneryKit::Spectators(glm::vec3 minCorner, glm::vec3 maxCorner, int count) {
    for (int i = 0; i < count; ++i) {
        // Only x and z of the corners count; feet are put at y = 0.
        const glm::vec3 foot(glm::mix(minCorner.x, maxCorner.x, Unit()), 0.0f, glm::mix(minCorner.z, maxCorner.z, Unit()));
        // A yaw of -90 turns +z to -x, so people on the positive side look back at the lane, each
        // then turned by up to 25 degrees either way.
        const float yaw = foot.x > 0.0f ? -90.0f : 90.0f;
        const glm::vec4 shirt = SHIRTS[static_cast<std::size_t>(Unit() * SHIRTS.size()) % SHIRTS.size()];
        Person(At(foot, yaw + (Unit() - 0.5f) * 50.0f), shirt);
    }
}

void SceneryKit::Floodlight(glm::vec3 foot, float height, float yaw) {
    const glm::mat4 at = At(foot, yaw);
    solid.Append(*Shape().cylinder, Scaled(at, {0, height * 0.5f, 0}, {0.5f, height, 0.5f}), {0.5f, 0.52f, 0.56f, 1});
    solid.Append(*Shape().box, Scaled(at, {0, height + 0.9f, 0}, {4.6f, 2.6f, 0.3f}), {0.3f, 0.32f, 0.35f, 1});
    // Four by two lamps are centred on the panel at height + 0.9, and their backs touch its front
    // face at z = 0.15.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            glow.Append(*Shape().box, Scaled(at, {-1.65f + 1.1f * x, height + 0.35f + 1.1f * y, 0.2f}, {0.9f, 0.9f, 0.1f}),
                        {1.0f, 0.98f, 0.9f, 1});
}

void SceneryKit::Hoarding(glm::vec3 centre, float yaw, glm::vec4 colour) {
    // The point passed as centre is the middle of the lower edge, since the board is raised by
    // half its height of 1.
    glow.Append(*Shape().box, Scaled(At(centre, yaw), {0, 0.5f, 0}, {4.0f, 1.0f, 0.15f}), colour);
}

void SceneryKit::Mountain(glm::vec3 foot, float radius, float height, glm::vec4 rock, glm::vec4 snowCap) {
    solid.Append(*Shape().cone, Scaled(At(foot, Unit() * 360.0f), glm::vec3(0.0f), {radius * 2, height, radius * 2}), rock);
    // The cap is slightly larger than the peak it covers, to keep the two surfaces apart. With
    // radius 100 and height 50 it starts at 35 with radius 31 where the rock has 30, and ends at
    // 50.5.
    solid.Append(*Shape().cone, Scaled(At(foot, 0.0f), {0, height * 0.7f, 0}, {radius * 0.62f, height * 0.31f, radius * 0.62f}), snowCap);
}

// Call it after the last prop, as appending only fills the batches. An empty batch makes no
// object, and vertex positions are taken relative to the parent.
void SceneryKit::Commit(Engine::Transform& parent) {
    if (solid.vertexCount() > 0) {
        // White leaves the vertex colours as they were given.
        auto material = VisualParts::Matte(glm::vec4(1.0f), 0.05f);
        VisualParts::Place("Scenery", parent, solid.Build(), material, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f), false);
    }
    if (glow.vertexCount() > 0) {
        auto material = Engine::Material::Create(glm::vec4(1.0f));
        material->unlit = true;
        // Without fog, distant lamps keep their full brightness.
        material->fog = false;
        VisualParts::Place("SceneryLights", parent, glow.Build(), material, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f), false);
    }
}

} // namespace Zibbet
