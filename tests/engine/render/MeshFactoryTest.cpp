#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <functional>

using namespace Engine;

namespace {

struct ConvexCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;
};

glm::vec3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    const glm::vec3 a = v[i[triangle * 3]].position, b = v[i[triangle * 3 + 1]].position, c = v[i[triangle * 3 + 2]].position;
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
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const glm::vec2 q{x, z};
    const float d0 = side(p[0], p[1], q), d1 = side(p[1], p[2], q), d2 = side(p[2], p[0], q);
    const bool hasNegative = d0 < 0 || d1 < 0 || d2 < 0, hasPositive = d0 > 0 || d1 > 0 || d2 > 0;
    return !(hasNegative && hasPositive) && std::abs(side(p[0], p[1], p[2])) > 1e-9f;
}

} // namespace

TEST(MeshFactory, ConvexShapesFaceOutwardWithMatchingNormalsAndSize) {
    const std::vector<ConvexCase> cases{
        {"box", [] { return MeshFactory::Box({1, 2, 3}); }, {1, 2, 3}},
        {"rounded box", [] { return MeshFactory::RoundedBox({1, 2, 3}, 0.2f, 3); }, {1, 2, 3}},
        {"rounded box, radius too big", [] { return MeshFactory::RoundedBox({1, 1, 1}, 5.0f); }, {1, 1, 1}},
        {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 24); }, {1, 2, 1}},
        {"capsule", [] { return MeshFactory::Capsule(0.3f, 1.8f, 16); }, {0.6f, 1.8f, 0.6f}},
        {"sphere", [] { return MeshFactory::Sphere(0.5f, 24, 12); }, {1, 1, 1}},
    };
    for (const ConvexCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        const auto mesh = shape.make();
        ASSERT_GT(mesh->triangleCount(), 0u);
        EXPECT_NEAR(mesh->boundsMax().x - mesh->boundsMin().x, shape.size.x, 1e-3f);
        EXPECT_NEAR(mesh->boundsMax().y - mesh->boundsMin().y, shape.size.y, 1e-3f);
        EXPECT_NEAR(mesh->boundsMax().z - mesh->boundsMin().z, shape.size.z, 1e-3f);
        for (std::size_t t = 0; t < mesh->triangleCount(); ++t) {
            const glm::vec3 face = FaceNormal(*mesh, t);
            if (glm::length(face) < 1e-6f)
                continue; // poles of spheres collapse a few triangles to slivers
            ASSERT_GT(glm::dot(face, Centroid(*mesh, t)), 0.0f) << "triangle " << t << " faces inwards";
        }
        for (const Vertex& vertex : mesh->vertices()) {
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f);
            ASSERT_GT(glm::dot(vertex.normal, vertex.position), 0.0f);
        }
    }
}

TEST(MeshFactory, TheDeckHasARealHoleThroughIt) {
    CornholeBoardShape shape;
    const auto deck = MeshFactory::CornholeDeck(shape);
    const glm::vec3 hole = shape.holeCentre();
    auto crossings = [&](float x, float z) {
        int count = 0;
        for (std::size_t t = 0; t < deck->triangleCount(); ++t)
            if (std::abs(FaceNormal(*deck, t).y) > 1e-9f && CrossesVertical(*deck, t, x, z))
                ++count;
        return count;
    };
    EXPECT_EQ(crossings(hole.x, hole.z), 0) << "nothing covers the hole's centre";
    EXPECT_EQ(crossings(hole.x + shape.holeDiameter * 0.45f, hole.z), 0) << "nor its rim";
    // Points off the seams between triangles, so each surface is crossed once.
    EXPECT_EQ(crossings(hole.x + shape.holeDiameter * 0.6f, hole.z + 0.0123f), 2) << "the deck: top and underside";
    EXPECT_EQ(crossings(0.2317f, -0.5311f), 2) << "a front corner is solid";
    EXPECT_EQ(crossings(0.0f, 0.7f), 0) << "beyond the far edge there is nothing";

    // The top's area is the rectangle less the hole.
    float topArea = 0.0f;
    for (std::size_t t = 0; t < deck->triangleCount(); ++t) {
        const glm::vec3 face = FaceNormal(*deck, t);
        if (face.y > 0 && std::abs(Centroid(*deck, t).y) < 1e-6f)
            topArea += glm::length(face) * 0.5f;
    }
    const float radius = shape.holeDiameter * 0.5f;
    EXPECT_NEAR(topArea, shape.width * shape.length - glm::pi<float>() * radius * radius, 2e-3f);
    EXPECT_NEAR(deck->boundsMax().x - deck->boundsMin().x, shape.width, 1e-4f);
    EXPECT_NEAR(deck->boundsMax().z - deck->boundsMin().z, shape.length, 1e-4f);
    EXPECT_NEAR(deck->boundsMin().y, -shape.deckThickness, 1e-5f);
}

TEST(MeshFactory, TheFrameHangsUnderTheDeckWithOptionalLegs) {
    CornholeBoardShape shape;
    const auto withLegs = MeshFactory::CornholeFrame(shape);
    EXPECT_NEAR(withLegs->boundsMin().y, -shape.deckThickness - shape.legLength, 1e-4f);
    EXPECT_LE(withLegs->boundsMax().y, -shape.deckThickness + 1e-5f);
    shape.legs = false;
    const auto withoutLegs = MeshFactory::CornholeFrame(shape);
    EXPECT_NEAR(withoutLegs->boundsMin().y, -shape.deckThickness - shape.frameHeight, 1e-4f);
    EXPECT_LT(withoutLegs->triangleCount(), withLegs->triangleCount());
}

TEST(MeshFactory, PlanesAndDiscsFaceUp) {
    for (const auto& mesh : {MeshFactory::Plane({4, 2}, 3, 2.0f), MeshFactory::Disc(1.0f, 12, true)})
        for (std::size_t t = 0; t < mesh->triangleCount(); ++t)
            EXPECT_GT(FaceNormal(*mesh, t).y, 0.0f);
    const auto plane = MeshFactory::Plane({4, 2}, 3, 2.0f);
    EXPECT_EQ(plane->vertices().size(), 16u);
    EXPECT_FLOAT_EQ(plane->vertices().back().uv.x, 2.0f);
    const auto disc = MeshFactory::Disc(1.0f, 12, true);
    EXPECT_FLOAT_EQ(disc->vertices().front().color.a, 1.0f);
    EXPECT_FLOAT_EQ(disc->vertices().back().color.a, 0.0f) << "a soft disc fades to its rim";
}

TEST(MeshBuilder, AppendMovesTurnsAndTintsAnotherMesh) {
    MeshBuilder builder;
    const auto box = MeshFactory::Box(glm::vec3(1.0f));
    glm::mat4 place(1.0f);
    place[3] = glm::vec4(10, 0, 0, 1);
    builder.Append(*box, place, {1, 0, 0, 1});
    builder.Append(*box, glm::mat4(1.0f));
    const auto merged = builder.Build();
    EXPECT_EQ(merged->triangleCount(), box->triangleCount() * 2);
    EXPECT_FLOAT_EQ(merged->boundsMax().x, 10.5f);
    EXPECT_FLOAT_EQ(merged->vertices().front().color.g, 0.0f);
    EXPECT_FLOAT_EQ(merged->vertices().back().color.g, 1.0f);
}
