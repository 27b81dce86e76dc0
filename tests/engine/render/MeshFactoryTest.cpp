/*
 * Checks generated meshes by their geometry instead of by fixed vertex lists. FaceNormal and
 * Centroid work on one triangle through the index buffer, and the convex test combines them to
 * prove that each face turns away from the origin. Bounds give the size, and the vertex normals
 * are checked separately because they are stored data that can disagree with the winding. The last
 * test merges two boxes through MeshBuilder.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <functional>

using namespace Engine;

namespace {

// A shape with its maker and the full extent it should have, not half extents or radii. The maker
// is a function, so a mesh is built inside the loop, under its own trace name.
struct ConvexCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;
};

// The cross product follows the winding, so swapping two indices turns it round. It is not
// normalised: its length is twice the triangle's area, which lets the caller spot slivers.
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

} // namespace

TEST(MeshFactory, ConvexShapesFaceOutwardWithMatchingNormalsAndSize) {
    // A radius of 5 on a unit box has to be cut down, or the box would outgrow its size of 1. The
    // capsule's height of 1.8 includes its round ends.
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
            // The shapes are convex and centred on the origin, so the centroid itself points
            // outwards, and a positive dot product means that the face does too.
            ASSERT_GT(glm::dot(face, Centroid(*mesh, t)), 0.0f) << "triangle " << t << " faces inwards";
        }
        for (const Vertex& vertex : mesh->vertices()) {
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f);
            // The same reasoning for the stored normals: on such a shape each one leans away from
            // the origin, even at a corner of the box.
            ASSERT_GT(glm::dot(vertex.normal, vertex.position), 0.0f);
        }
    }
}

TEST(MeshFactory, PlanesAndDiscsFaceUp) {
    // A face seen from above has a normal with positive y, so one triangle wound the wrong way
    // fails here.
    for (const auto& mesh : {MeshFactory::Plane({4, 2}, 3, 2.0f), MeshFactory::Disc(1.0f, 12, true)})
        for (std::size_t t = 0; t < mesh->triangleCount(); ++t)
            EXPECT_GT(FaceNormal(*mesh, t).y, 0.0f);
    const auto plane = MeshFactory::Plane({4, 2}, 3, 2.0f);
    // Three divisions per side need four vertices per side, so 4 * 4 = 16.
    EXPECT_EQ(plane->vertices().size(), 16u);
    // The last vertex is at the far corner, where the texture has repeated twice, so its u is 2.
    EXPECT_FLOAT_EQ(plane->vertices().back().uv.x, 2.0f);
    const auto disc = MeshFactory::Disc(1.0f, 12, true);
    EXPECT_FLOAT_EQ(disc->vertices().front().color.a, 1.0f);
    EXPECT_FLOAT_EQ(disc->vertices().back().color.a, 0.0f) << "a soft disc fades to its rim";
}

TEST(MeshBuilder, AppendMovesTurnsAndTintsAnotherMesh) {
    MeshBuilder builder;
    const auto box = MeshFactory::Box(glm::vec3(1.0f));
    glm::mat4 place(1.0f);
    // glm stores matrices by column, so the fourth column holds the translation.
    place[3] = glm::vec4(10, 0, 0, 1);
    builder.Append(*box, place, {1, 0, 0, 1});
    builder.Append(*box, glm::mat4(1.0f));
    const auto merged = builder.Build();
    EXPECT_EQ(merged->triangleCount(), box->triangleCount() * 2);
    // A unit box reaches 0.5 from its centre, and moved by 10 it ends at 10.5.
    EXPECT_FLOAT_EQ(merged->boundsMax().x, 10.5f);
    // The boxes are stored in the order they were appended, so the front vertex has the red tint
    // and the back one is still white.
    EXPECT_FLOAT_EQ(merged->vertices().front().color.g, 0.0f);
    EXPECT_FLOAT_EQ(merged->vertices().back().color.g, 1.0f);
}
