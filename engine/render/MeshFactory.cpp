/*
 * Works out the vertices of simple solids and flat shapes and feeds them to a MeshBuilder made
 * afresh in each call, so calls share no state. The sphere and the capsule are grids of segments +
 * 1 columns, the last column repeating the positions of the first so that u can run from 0 to 1
 * without jumping back at the seam. The index order of the faces follows the rule given at Mesh,
 * that the edge cross product points outwards. Segment counts that are too small are raised, not
 * refused.
 */
#include "engine/render/MeshFactory.h"

#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace Engine {

namespace {

constexpr float kTau = glm::two_pi<float>();

// One side of a box as its normal and two axes within it. Box and RoundedBox walk their quads
// along u first and then v, so an entry that broke the cross product rule would turn its face
// inside out.
struct Face {
    glm::vec3 normal, u, v; // u × v = normal
};

constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Coordinates across one face of a rounded box: the rounded strip at each edge gets its own
// steps, the flat middle none.
std::vector<float> RoundedSteps(float half, float radius, int segments) {
    // With half 1, radius 0.25 and segments 2 this gives −1, −0.875, −0.75, 0.75, 0.875, 1; the
    // gap from −0.75 to 0.75 is the flat middle. segments must be at least 1, since it divides.
    std::vector<float> steps;
    for (int i = 0; i <= segments; ++i)
        steps.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(segments));
    for (int i = 0; i <= segments; ++i)
        steps.push_back(half - radius + radius * static_cast<float>(i) / static_cast<float>(segments));
    return steps;
}

void AddRing(MeshBuilder& builder, float radius, float y, const glm::vec3& centre, int segments, float ySign) {
    // Cap of a cylinder or the deck's hole: a fan facing ySign.
    const std::uint32_t middle = builder.AddVertex(centre + glm::vec3(0, y, 0), {0, ySign, 0}, {0.5f, 0.5f});
    // One vertex more than there are segments, so that rim[i + 1] exists for the last triangle and
    // closes the circle.
    std::vector<std::uint32_t> rim;
    for (int i = 0; i <= segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 direction{std::cos(angle), std::sin(angle)};
        rim.push_back(builder.AddVertex(centre + glm::vec3(direction.x * radius, y, direction.y * radius), {0, ySign, 0},
                                        glm::vec2(0.5f) + direction * 0.5f));
    }
    // The angle grows from +x towards +z, and z × x = +y, so the upward cap takes the rim
    // backwards and the downward cap forwards.
    for (int i = 0; i < segments; ++i)
        ySign > 0 ? builder.AddTriangle(middle, rim[i + 1], rim[i]) : builder.AddTriangle(middle, rim[i], rim[i + 1]);
}

} // namespace

// Each face has four vertices of its own, 24 in all. That keeps the edges sharp, since a shared
// corner could carry only one normal.
std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    MeshBuilder builder;
    const glm::vec3 half = size * 0.5f;
    for (const Face& face : kFaces) {
        // The product goes component by component and leaves only the extent along the axis: size
        // (2, 4, 6) puts the centre of the +x face at (1, 0, 0) and makes its v (0, 2, 0).
        const glm::vec3 centre = face.normal * half;
        const glm::vec3 u = face.u * half, v = face.v * half;
        builder.AddFlatQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v);
    }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = size * 0.5f;
    // The size must not be negative, as std::clamp needs an upper bound no lower than 0. The limit
    // also keeps inner from going negative below; a cube at the limit becomes a sphere.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    // At radius 0 a point and its core would coincide and leave no direction to normalise, so the
    // sharp box takes over.
    if (radius <= 0.0f)
        return Box(size);
    MeshBuilder builder;
    const glm::vec3 inner = half - glm::vec3(radius);
    for (const Face& face : kFaces) {
        // The absolute value of the axis picks the half extent along it, whichever way the axis
        // points.
        const float halfU = glm::dot(glm::abs(face.u), half), halfV = glm::dot(glm::abs(face.v), half);
        const auto stepsU = RoundedSteps(halfU, radius, segments), stepsV = RoundedSteps(halfV, radius, segments);
        // Earlier faces have already filled the builder, so this face's indices count from here.
        const auto first = static_cast<std::uint32_t>(builder.vertexCount());
        for (float v : stepsV)
            for (float u : stepsU) {
                // A point on the sharp box's face, pulled onto the rounded surface around the inner box.
                const glm::vec3 onBox = face.normal * glm::dot(glm::abs(face.normal), half) + face.u * u + face.v * v;
                // The nearest point of the inner box. Along the face normal onBox lies radius
                // beyond it, so the difference below is never zero. Over the flat middle that is
                // the whole difference and the normal is the face's own; near an edge or corner
                // the point lands on an arc around the core. Neighbouring faces get the same
                // points and normals along their common edge, which hides the seam.
                const glm::vec3 core = glm::clamp(onBox, -inner, inner);
                const glm::vec3 normal = glm::normalize(onBox - core);
                builder.AddVertex(core + normal * radius, normal,
                                  {(u + halfU) / (2.0f * halfU), (v + halfV) / (2.0f * halfV)});
            }
        const auto columns = static_cast<std::uint32_t>(stepsU.size());
        for (std::uint32_t row = 0; row + 1 < stepsV.size(); ++row)
            for (std::uint32_t column = 0; column + 1 < columns; ++column) {
                // The grid is stored row by row: with the default 4 segments there are 10 columns,
                // and row 2, column 3 is first + 23.
                const std::uint32_t a = first + row * columns + column;
                builder.AddQuad(a, a + 1, a + 1 + columns, a + columns);
            }
    }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder builder;
    const float half = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        builder.AddQuad(builder.AddVertex(n0 * radius - glm::vec3(0, half, 0), n0, {u0, 0}),
                        builder.AddVertex(n0 * radius + glm::vec3(0, half, 0), n0, {u0, 1}),
                        builder.AddVertex(n1 * radius + glm::vec3(0, half, 0), n1, {u1, 1}),
                        builder.AddVertex(n1 * radius - glm::vec3(0, half, 0), n1, {u1, 0}));
    }
    // The caps add their own rim vertices, because the side needs normals pointing outwards at the
    // same positions where the caps need them up or down.
    AddRing(builder, radius, half, glm::vec3(0.0f), segments, 1.0f);
    AddRing(builder, radius, -half, glm::vec3(0.0f), segments, -1.0f);
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // A hemisphere spans a quarter turn and so gets a quarter of the segments: 24 gives 6 bands of
    // 15° each, matching the 15° between columns.
    const int halfRings = std::max(segments / 4, 2);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5, which puts the poles
    // at ±1. A height below the diameter gives 0, and the result is a full sphere taller than that
    // height.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    MeshBuilder builder;
    // Rings from the top pole to the bottom pole; the equator appears twice, once per
    // hemisphere, and the band between the two is the straight middle.
    std::vector<std::pair<float, float>> rings; // polar angle, y offset
    for (int j = 0; j <= halfRings; ++j)
        rings.emplace_back(glm::half_pi<float>() * static_cast<float>(j) / static_cast<float>(halfRings), straight);
    for (int j = 0; j <= halfRings; ++j)
        rings.emplace_back(glm::half_pi<float>() * (1.0f + static_cast<float>(j) / static_cast<float>(halfRings)), -straight);
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t j = 0; j < rings.size(); ++j)
        for (int i = 0; i <= segments; ++i) {
            const float theta = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float phi = rings[j].first;
            const glm::vec3 normal{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            builder.AddVertex(normal * radius + glm::vec3(0, rings[j].second, 0), normal,
                              {static_cast<float>(i) / static_cast<float>(segments),
                               1.0f - static_cast<float>(j) / static_cast<float>(rings.size() - 1)});
        }
    for (std::uint32_t j = 0; j + 1 < rings.size(); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t top = j * columns + i, bottom = (j + 1) * columns + i;
            builder.AddQuad(bottom, top, top + 1, bottom + 1);
        }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshBuilder builder;
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (int j = 0; j <= rings; ++j)
        for (int i = 0; i <= segments; ++i) {
            const float theta = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float phi = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(rings);
            // phi runs from 0 at the top pole to π at the bottom one and theta goes round y. The
            // sphere is centred on the origin, so the unit direction to a point is also its
            // normal.
            const glm::vec3 normal{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            builder.AddVertex(normal * radius, normal,
                              {static_cast<float>(i) / static_cast<float>(segments),
                               1.0f - static_cast<float>(j) / static_cast<float>(rings)});
        }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t top = j * columns + i, bottom = (j + 1) * columns + i;
            // A whole row of vertices sits on each pole, so one triangle of every quad touching a
            // pole has no area.
            builder.AddQuad(bottom, top, top + 1, bottom + 1);
        }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Plane(const glm::vec2& size, int subdivisions, float uvScale) {
    subdivisions = std::max(subdivisions, 1);
    MeshBuilder builder;
    const auto columns = static_cast<std::uint32_t>(subdivisions + 1);
    for (int row = 0; row <= subdivisions; ++row)
        for (int column = 0; column <= subdivisions; ++column) {
            const glm::vec2 t{static_cast<float>(column) / static_cast<float>(subdivisions),
                              static_cast<float>(row) / static_cast<float>(subdivisions)};
            // Shifting by 0.5 centres the grid: size.x 10 with 2 subdivisions puts the columns at
            // −5, 0 and 5.
            builder.AddVertex({(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0, 1, 0}, t * uvScale);
        }
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(subdivisions); ++row)
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(subdivisions); ++column) {
            const std::uint32_t a = row * columns + column;
            // Going along +z before +x makes the quad face up, since z × x = +y.
            builder.AddQuad(a, a + columns, a + columns + 1, a + 1);
        }
    return builder.Build();
}

std::shared_ptr<Mesh> MeshFactory::Disc(float radius, int segments, bool soft) {
    segments = std::max(segments, 3);
    MeshBuilder builder;
    const std::uint32_t middle = builder.AddVertex({0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f});
    // The middle vertex is already in with full alpha. Only vertices added from here on get 0, and
    // interpolation across each triangle makes the fade.
    if (soft)
        builder.color.a = 0.0f;
    std::vector<std::uint32_t> rim;
    for (int i = 0; i <= segments; ++i) {
        const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 direction{std::cos(angle), std::sin(angle)};
        rim.push_back(builder.AddVertex({direction.x * radius, 0, direction.y * radius}, {0, 1, 0},
                                        glm::vec2(0.5f) + direction * 0.5f));
    }
    for (int i = 0; i < segments; ++i)
        builder.AddTriangle(middle, rim[i + 1], rim[i]);
    return builder.Build();
}

} // namespace Engine
