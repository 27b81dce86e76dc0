/*
 * Generates the cornhole board's geometry from its measurements. The deck is cut into wedges
 * around the hole, each running from the hole's rim to the rectangle's outline, and is then closed
 * with four edge faces. The frame is put together from boxes and optional legs. Both meshes share
 * one space: the deck's top lies at y = 0 with the rectangle centred on the origin, and the frame
 * starts at the deck's underside, so both must be placed with the same offset.
 */
#include "match/visuals/BoardMeshes.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zibbet {

namespace {

constexpr float kTau = glm::two_pi<float>();

// The point where a ray from inside the rectangle leaves it.
glm::vec2 RayToRectangle(const glm::vec2& from, const glm::vec2& direction, const glm::vec2& half) {
    // Each axis gives the distance to the side the ray is heading for, and the nearer one wins.
    // From the centre of a rectangle with half sizes (1, 2), direction (0.6, 0.8) gives 1.67 and
    // 2.5, so the ray leaves at (1, 1.33).
    float distance = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to an axis never reaches that axis's sides, and dividing by its near-zero
        // component would blow up.
        if (std::abs(direction[axis]) < 1e-6f)
            continue;
        const float bound = direction[axis] > 0 ? half[axis] : -half[axis];
        distance = std::min(distance, (bound - from[axis]) / direction[axis]);
    }
    return from + direction * distance;
}

void AddBox(Engine::MeshBuilder& builder, const glm::vec3& centre, const glm::vec3& size) {
    // The unit cube is scaled first and moved afterwards, so the centre isn't multiplied by the
    // size.
    const glm::mat4 place = glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
    static const auto unit = Engine::MeshFactory::Box(glm::vec3(1.0f));
    builder.Append(*unit, place);
}

} // namespace

std::shared_ptr<Engine::Mesh> BoardMeshes::CornholeDeck(const CornholeBoardShape& shape) {
    Engine::MeshBuilder builder;
    const glm::vec2 half{shape.width * 0.5f, shape.length * 0.5f};
    const glm::vec2 hole{shape.holeCentre().x, shape.holeCentre().z};
    // The radius is held to 90% of the shorter half side, so a hole centred on that side can't cut
    // through the outline.
    const float radius = std::min(shape.holeDiameter * 0.5f, std::min(half.x, half.y) * 0.9f);
    const float bottom = -shape.deckThickness;

    // Angles around the hole: an even ring plus the directions of the four corners, so the
    // triangles between the hole and the outline reach the corners exactly.
    std::vector<float> angles;
    // Fewer than eight segments would no longer read as a round hole.
    const int segments = std::max(shape.holeSegments, 8);
    for (int i = 0; i < segments; ++i)
        angles.push_back(kTau * static_cast<float>(i) / static_cast<float>(segments));
    for (glm::vec2 corner : {half, glm::vec2(-half.x, half.y), -half, glm::vec2(half.x, -half.y)}) {
        float angle = std::atan2(corner.y - hole.y, corner.x - hole.x);
        // atan2 returns negative angles for the lower half; adding a full turn brings them into
        // the ring's range so that sorting gives one continuous sweep.
        angles.push_back(angle < 0 ? angle + kTau : angle);
    }
    std::sort(angles.begin(), angles.end());
    // The first angle is repeated one turn later to close the last wedge. With 48 segments and
    // four corners there are 52 wedges.
    angles.push_back(angles.front() + kTau);

    // Maps the rectangle onto 0 to 1 in both directions, with v = 0 at the -z end. Top and
    // underside use the same mapping.
    auto uvOf = [&](glm::vec2 p) { return glm::vec2(p.x / shape.width + 0.5f, p.y / shape.length + 0.5f); };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 d0{std::cos(angles[i]), std::sin(angles[i])};
        const glm::vec2 d1{std::cos(angles[i + 1]), std::sin(angles[i + 1])};
        // Rim and outline points share their direction, so neighbouring wedges meet without gaps.
        // An angle that occurs twice only yields a wedge of no width.
        const glm::vec2 in0 = hole + d0 * radius, in1 = hole + d1 * radius;
        const glm::vec2 out0 = RayToRectangle(hole, d0, half), out1 = RayToRectangle(hole, d1, half);
        // Top, facing up.
        builder.AddQuad(builder.AddVertex({in0.x, 0, in0.y}, {0, 1, 0}, uvOf(in0)),
                        builder.AddVertex({in1.x, 0, in1.y}, {0, 1, 0}, uvOf(in1)),
                        builder.AddVertex({out1.x, 0, out1.y}, {0, 1, 0}, uvOf(out1)),
                        builder.AddVertex({out0.x, 0, out0.y}, {0, 1, 0}, uvOf(out0)));
        // Underside, facing down.
        builder.AddQuad(builder.AddVertex({in0.x, bottom, in0.y}, {0, -1, 0}, uvOf(in0)),
                        builder.AddVertex({out0.x, bottom, out0.y}, {0, -1, 0}, uvOf(out0)),
                        builder.AddVertex({out1.x, bottom, out1.y}, {0, -1, 0}, uvOf(out1)),
                        builder.AddVertex({in1.x, bottom, in1.y}, {0, -1, 0}, uvOf(in1)));
        // The hole's wall, facing its axis.
        const glm::vec3 n0{-d0.x, 0, -d0.y}, n1{-d1.x, 0, -d1.y};
        // Each end of the wall piece has its own normal pointing at the axis, so the shading runs
        // smoothly round the hole.
        builder.AddQuad(builder.AddVertex({in0.x, 0, in0.y}, n0, {0, 1}),
                        builder.AddVertex({in0.x, bottom, in0.y}, n0, {0, 0}),
                        builder.AddVertex({in1.x, bottom, in1.y}, n1, {1, 0}),
                        builder.AddVertex({in1.x, 0, in1.y}, n1, {1, 1}));
    }
    // The four edges of the slab.
    const glm::vec3 a{-half.x, 0, -half.y}, b{half.x, 0, -half.y}, c{half.x, 0, half.y}, d{-half.x, 0, half.y};
    const glm::vec3 down{0, bottom, 0};
    // The top corners are taken in order around the outline, each side pairing two neighbours with
    // the same points one deck thickness lower.
    builder.AddFlatQuad(a, b, b + down, a + down);
    builder.AddFlatQuad(b, c, c + down, b + down);
    builder.AddFlatQuad(c, d, d + down, c + down);
    builder.AddFlatQuad(d, a, a + down, d + down);
    return builder.Build();
}

std::shared_ptr<Engine::Mesh> BoardMeshes::CornholeFrame(const CornholeBoardShape& shape) {
    Engine::MeshBuilder builder;
    const float top = -shape.deckThickness;
    // Boxes are placed by their centre, so half the height puts the boards' upper edge against the
    // deck's underside.
    const float y = top - shape.frameHeight * 0.5f;
    const float t = shape.frameThickness;
    const float w = shape.width, l = shape.length;
    // The side boards run the full length and the end boards fit between them. For a width of 1.2
    // and a thickness of 0.1 the sides are centred at 0.55 either way and the end boards are 1.0
    // long, so no corner overlaps.
    AddBox(builder, {-(w - t) * 0.5f, y, 0}, {t, shape.frameHeight, l});
    AddBox(builder, {(w - t) * 0.5f, y, 0}, {t, shape.frameHeight, l});
    AddBox(builder, {0, y, -(l - t) * 0.5f}, {w - 2 * t, shape.frameHeight, t});
    AddBox(builder, {0, y, (l - t) * 0.5f}, {w - 2 * t, shape.frameHeight, t});
    if (shape.legs) {
        const float legY = top - shape.legLength * 0.5f;
        // The legs stand only at the +z end, set in far enough to clear the end board. Sideways, a
        // leg 1.4t wide centred 1.7t from the outline has its outer face at t, flush with the
        // inside of the side board.
        const float legZ = l * 0.5f - t * 2.5f;
        const auto leg = Engine::MeshFactory::RoundedBox({t * 1.4f, shape.legLength, t * 1.4f}, t * 0.3f, 2);
        for (float side : {-1.0f, 1.0f})
            builder.Append(*leg, glm::translate(glm::mat4(1.0f), {side * (w * 0.5f - t * 1.7f), legY, legZ}));
    }
    return builder.Build();
}

} // namespace Zibbet
