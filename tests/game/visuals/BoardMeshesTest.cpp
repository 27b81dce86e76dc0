// The board's meshes: a deck with a real hole through it, a frame under it, drawn on the
// offscreen driver.
#include "../../engine/render/OffscreenScene.h"

#include "match/visuals/BoardMeshes.h"

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

using namespace Engine;
using Zibbet::BoardMeshes;
using Zibbet::CornholeBoardShape;

namespace {

// Checks the board meshes in two ways: by arithmetic on their triangles and by the pixels of a
// rendered frame. The helpers sort triangles by facing and height and flatten them onto the x-z
// plane, so counting those over a point tells open hole from solid deck. Sizes are compared with
// the CornholeBoardShape the mesh was built from, with the deck's top at y = 0 and everything else
// below it. The drawn test uses plain unlit colours, so its pixels can be compared exactly.
glm::vec3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    const glm::vec3 a = v[i[triangle * 3]].position, b = v[i[triangle * 3 + 1]].position, c = v[i[triangle * 3 + 2]].position;
    // Not normalised: its length is twice the triangle's area, and the area sum in the deck test
    // depends on that.
    return glm::cross(b - a, c - a);
}

glm::vec3 Centroid(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    return (v[i[triangle * 3]].position + v[i[triangle * 3 + 1]].position + v[i[triangle * 3 + 2]].position) / 3.0f;
}

// Does a vertical line through (x, z) cross the triangle?
bool CrossesVertical(const Mesh& mesh, std::size_t triangle, float x, float z) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    glm::vec2 p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = {v[i[triangle * 3 + k]].position.x, v[i[triangle * 3 + k]].position.z};
    // The sign tells on which side of the line from a to b the point c lies, and the size is twice
    // the area of the triangle a, b, c.
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const glm::vec2 q{x, z};
    const float d0 = side(p[0], p[1], q), d1 = side(p[1], p[2], q), d2 = side(p[2], p[0], q);
    const bool hasNegative = d0 < 0 || d1 < 0 || d2 < 0, hasPositive = d0 > 0 || d1 > 0 || d2 > 0;
    // The point is inside when the three signs do not disagree, whichever way the triangle is
    // wound, so the underside counts as well as the top. A zero also counts as inside, so a point
    // on a shared edge is found in both triangles. The last condition drops triangles that
    // collapse to a line when seen from above.
    return !(hasNegative && hasPositive) && std::abs(side(p[0], p[1], p[2])) > 1e-9f;
}

std::shared_ptr<Material> Unlit(const glm::vec4& color) {
    auto material = Material::Create(color);
    // Without lighting and fog the colour reaches the picture unchanged, which the exact pixel
    // comparisons need.
    material->unlit = true;
    material->fog = false;
    return material;
}

void AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
             const glm::vec3& position) {
    auto& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

using BoardOnScreen = OffscreenScene;

} // namespace

TEST(BoardMeshes, TheDeckHasARealHoleThroughIt) {
    CornholeBoardShape shape;
    const auto deck = BoardMeshes::CornholeDeck(shape);
    const glm::vec3 hole = shape.holeCentre();
    // Counts the surfaces above and below a point. Upright walls have a normal with no y part and
    // are skipped, so solid deck gives 2, its top and its underside, and an opening gives 0.
    auto crossings = [&](float x, float z) {
        int count = 0;
        for (std::size_t t = 0; t < deck->triangleCount(); ++t)
            if (std::abs(FaceNormal(*deck, t).y) > 1e-9f && CrossesVertical(*deck, t, x, z))
                ++count;
        return count;
    };
    EXPECT_EQ(crossings(hole.x, hole.z), 0) << "nothing covers the hole's centre";
    // 0.45 of the diameter is 90% of the radius, just inside the rim; the 0.6 used next is 120%,
    // just outside it.
    EXPECT_EQ(crossings(hole.x + shape.holeDiameter * 0.45f, hole.z), 0) << "nor its rim";
    // Points off the seams between triangles, so each surface is crossed once.
    EXPECT_EQ(crossings(hole.x + shape.holeDiameter * 0.6f, hole.z + 0.0123f), 2) << "the deck: top and underside";
    EXPECT_EQ(crossings(0.2317f, -0.5311f), 2) << "a front corner is solid";
    EXPECT_EQ(crossings(0.0f, 0.7f), 0) << "beyond the far edge there is nothing";

    // The top's area is the rectangle less the hole.
    float topArea = 0.0f;
    for (std::size_t t = 0; t < deck->triangleCount(); ++t) {
        const glm::vec3 face = FaceNormal(*deck, t);
        // Facing up and lying at y = 0 selects the top surface alone, without the underside or the
        // walls.
        if (face.y > 0 && std::abs(Centroid(*deck, t).y) < 1e-6f)
            topArea += glm::length(face) * 0.5f;
    }
    const float radius = shape.holeDiameter * 0.5f;
    // The hole's rim is made of straight edges, so its area cannot match the circle exactly, and
    // the tolerance covers the difference.
    EXPECT_NEAR(topArea, shape.width * shape.length - glm::pi<float>() * radius * radius, 2e-3f);
    EXPECT_NEAR(deck->boundsMax().x - deck->boundsMin().x, shape.width, 1e-4f);
    EXPECT_NEAR(deck->boundsMax().z - deck->boundsMin().z, shape.length, 1e-4f);
    EXPECT_NEAR(deck->boundsMin().y, -shape.deckThickness, 1e-5f);
}

TEST(BoardMeshes, TheFrameHangsUnderTheDeckWithOptionalLegs) {
    CornholeBoardShape shape;
    const auto withLegs = BoardMeshes::CornholeFrame(shape);
    // The leg length is measured from the deck's underside, not from the lower edge of the frame,
    // so frameHeight does not enter here. It sets the lowest point only once the legs are gone.
    EXPECT_NEAR(withLegs->boundsMin().y, -shape.deckThickness - shape.legLength, 1e-4f);
    EXPECT_LE(withLegs->boundsMax().y, -shape.deckThickness + 1e-5f);
    shape.legs = false;
    const auto withoutLegs = BoardMeshes::CornholeFrame(shape);
    EXPECT_NEAR(withoutLegs->boundsMin().y, -shape.deckThickness - shape.frameHeight, 1e-4f);
    EXPECT_LT(withoutLegs->triangleCount(), withLegs->triangleCount());
}

TEST_F(BoardOnScreen, TheBoardsHoleLetsTheGroundShowThrough) {
    // With the skybox off the background is plain black, so a ray that hits neither mesh cannot be
    // mistaken for the green ground or the white deck.
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 0, 1};
    CornholeBoardShape shape;
    AddMesh("Ground", MeshFactory::Plane({10, 10}), Unlit({0, 1, 0, 1}), {0, -0.5f, 0});
    AddMesh("Deck", BoardMeshes::CornholeDeck(shape), Unlit({1, 1, 1, 1}), {0, 0, 0});
    // Straight down onto the hole.
    camera->transform().SetPosition(shape.holeCentre() + glm::vec3(0, 1.2f, 0));
    // A pitch of 90 degrees turns the camera straight down. Placed right above the hole's centre,
    // it sees the ground 0.5 below the deck through the opening without the walls in the way.
    camera->transform().SetEulerAngles({90, 0, 0});
    const Bitmap frame = RenderToPng();
    EXPECT_EQ(frame.Pixel(80, 120), glm::u8vec4(0, 255, 0, 255)) << "the hole is open";
    // Same column as the sample above but 80 rows away, which lands beyond the rim on the deck.
    EXPECT_EQ(frame.Pixel(80, 200), glm::u8vec4(255, 255, 255, 255)) << "the deck around it is solid";
}
