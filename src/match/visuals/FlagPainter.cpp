/*
 * Paints a flag by evaluating a colour function at points of the picture instead of drawing
 * shapes. Paint and PaintEmblem look the pattern function up by name, and Sampled calls it through
 * FlagColour several times a pixel and averages the results. A pattern function gets the palette
 * and one point and tests the point against its shapes from front to back, since the first return
 * wins. Positions are fractions of the flag, while the sizes of round shapes are in flag heights.
 */
#include "match/visuals/FlagPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace Zibbet {

namespace {

constexpr float PI = 3.14159265f;

// A point of the flag: u across (0 hoist .. 1 fly), v down (0 top .. 1 bottom), aspect = width / height.
struct Spot {
    float u, v, aspect;
    // In heights from a centre given in uv, so circles stay round on any flag.
    glm::vec2 From(float cu, float cv) const { return {(u - cu) * aspect, v - cv}; }
};

// Holds a reference, so the list must outlive it, and the list must not be empty because the index
// is taken modulo its size; FlagColour swaps in white for an empty palette. Wrapping lets a
// pattern ask for more colours than it was given: index 2 of a two-colour list is colour 0.
struct Colors {
    const std::vector<glm::vec4>& list;
    glm::vec4 operator[](std::size_t index) const { return list[index % list.size()]; }
    std::size_t size() const { return list.size(); }
};

// A five-pointed star of outer radius r (inner 0.4 r), point up, around d = 0.
bool InStar(glm::vec2 d, float r) {
    const float length = glm::length(d);
    if (length > r)
        return false;
    const float sector = 2.0f * PI / 5.0f;
    float angle = std::atan2(d.x, -d.y); // 0 at the top point
    // Folds the five arms onto one half arm of 36 degrees, so a single edge test serves the whole
    // star: 100 degrees becomes 28, and 60 becomes 72 - 60 = 12.
    angle = std::fmod(std::fabs(angle), sector);
    if (angle > sector * 0.5f)
        angle = sector - angle;
    // The edge runs from the point (r, 0) to the notch (0.4 r, sector / 2).
    const glm::vec2 tip(0.0f, r), notch(0.4f * r * std::sin(sector * 0.5f), 0.4f * r * std::cos(sector * 0.5f));
    const glm::vec2 p(length * std::sin(angle), length * std::cos(angle));
    const glm::vec2 edge = notch - tip, toP = p - tip;
    // The cross product is negative on the centre's side of the edge: at p = (0, 0) it is about
    // -0.235 r squared, so the centre passes.
    return edge.x * toP.y - edge.y * toP.x <= 0.0f;
}

bool InDisc(glm::vec2 d, float r) { return glm::length(d) <= r; }

glm::vec4 Bands(const Colors& c, float along, int count) {
    // The clamp catches along = 1, which would land past the last band: with count 3, 0.7 gives
    // band 2, and 1.0 gives 3, cut to 2.
    const int band = std::clamp(static_cast<int>(along * static_cast<float>(count)), 0, count - 1);
    return c[static_cast<std::size_t>(band)];
}

using Pattern = std::function<glm::vec4(const Colors&, const Spot&)>;

glm::vec4 Stripes(const Colors& c, const Spot& s) {
    const int band = std::clamp(static_cast<int>(s.v * 7.0f), 0, 6);
    return band % 2 == 0 ? c[0] : c[1];
}

glm::vec4 Cross(const Colors& c, const Spot& s, float centreU) {
    const float half = 0.1f;
    // Multiplying by aspect measures the upright arm in heights too, so both arms are 0.2 of the
    // height thick.
    const bool outer = std::fabs((s.u - centreU) * s.aspect) < half || std::fabs(s.v - 0.5f) < half;
    const bool inner = c.size() > 2 && (std::fabs((s.u - centreU) * s.aspect) < half * 0.5f || std::fabs(s.v - 0.5f) < half * 0.5f);
    return inner ? c[2] : outer ? c[1] : c[0];
}

glm::vec4 Diagonal(const Colors& c, const Spot& s) {
    // Negative towards the top hoist corner: u = 0.2, v = 0.3 gives 0.2 - 0.7 = -0.5, the first
    // colour.
    const float side = s.u - (1.0f - s.v); // the line from bottom hoist to top fly
    if (c.size() > 2 && std::fabs(side) < 0.09f)
        return c[2];
    return side < 0.0f ? c[0] : c[1];
}

// A triangle from the hoist over stripes of the other colours.
glm::vec4 Chevron(const Colors& c, const Spot& s, bool pall) {
    const float depth = pall ? 0.42f : 0.36f;
    // The triangle is deepest at mid height and closes at the top and bottom edges: at v = 0.25 a
    // depth of 0.36 reaches to u = 0.18.
    const float reach = depth * (1.0f - std::fabs(s.v - 0.5f) * 2.0f);
    if (s.u < reach)
        return c[0];
    // In a pall the border along the triangle and the bar through the middle share a colour, so
    // they join into a Y on its side.
    if (pall && s.u < reach + 0.07f)
        return c.size() > 2 ? c[2] : glm::vec4(1.0f);
    if (pall && std::fabs(s.v - 0.5f) < 0.1f)
        return c.size() > 2 ? c[2] : glm::vec4(1.0f);
    return c.size() > 2 ? (s.v < 0.5f ? c[1] : c[2]) : c[1];
}

glm::vec4 Quartered(const Colors& c, const Spot& s) {
    const bool left = s.u < 0.5f, top = s.v < 0.5f;
    if (c.size() > 2 && std::fabs(s.u - 0.5f) * s.aspect < 0.05f)
        return c[2];
    if (c.size() > 2 && std::fabs(s.v - 0.5f) < 0.05f)
        return c[2];
    return left == top ? c[0] : c[1];
}

glm::vec4 Seal(const Colors& c, const Spot& s) {
    const glm::vec2 d = s.From(0.5f, 0.5f);
    if (InDisc(d, 0.30f) && !InDisc(d, 0.24f))
        return c[1];
    if (InStar(d, 0.17f))
        return c.size() > 2 ? c[2] : c[1];
    return c[0];
}

glm::vec4 Sun(const Colors& c, const Spot& s) {
    const glm::vec2 d = s.From(0.5f, 0.5f);
    // The cosine peaks twelve times in a full turn, giving twelve rays; raising the 0.55 threshold
    // makes them thinner.
    const float rays = std::cos(12.0f * std::atan2(d.y, d.x));
    if (InDisc(d, 0.17f) || (glm::length(d) < 0.32f && rays > 0.55f))
        return c[1];
    return c.size() > 2 && s.v > 0.8f ? c[2] : c[0];
}

glm::vec4 Stars(const Colors& c, const Spot& s) {
    for (int i = 0; i < 3; ++i)
        if (InStar(s.From(0.25f + 0.25f * static_cast<float>(i), 0.5f), 0.14f))
            return c[1];
    return c.size() > 2 && std::fabs(s.v - 0.5f) < 0.22f ? c[2] : c[0];
}

glm::vec4 CantonStar(const Colors& c, const Spot& s) {
    if (s.u < 0.42f && s.v < 0.5f)
        return InStar(s.From(0.21f, 0.25f), 0.17f) ? (c.size() > 2 ? c[2] : glm::vec4(1.0f)) : c[1];
    return c[0];
}

glm::vec4 StarsStripes(const Colors& c, const Spot& s) {
    if (s.u < 0.42f && s.v < 7.0f / 13.0f) {
        // Rows of small stars in the canton.
        const glm::vec2 cell(s.u / 0.42f * 6.0f, s.v / (7.0f / 13.0f) * 5.0f);
        // Takes the offset from the cell's middle back into flag heights, so the stars stay
        // regular whatever the shape of a cell.
        const glm::vec2 local = (cell - glm::floor(cell) - 0.5f) * glm::vec2(0.42f / 6.0f * s.aspect, 7.0f / 13.0f / 5.0f);
        return InStar(local, 0.04f) ? c[2] : c[0];
    }
    const int stripe = std::clamp(static_cast<int>(s.v * 13.0f), 0, 12);
    return stripe % 2 == 0 ? c[1] : c[2];
}

glm::vec4 SouthernCross(const Colors& c, const Spot& s) {
    const glm::vec2 stars[] = {{0.72f, 0.2f}, {0.6f, 0.48f}, {0.84f, 0.45f}, {0.72f, 0.8f}};
    for (const glm::vec2& star : stars)
        if (InStar(s.From(star.x, star.y), 0.09f))
            return c[1];
    if (c.size() > 2 && s.u < 0.4f && s.v < 0.5f)
        return (std::fabs(s.v - 0.25f) < 0.06f || std::fabs((s.u - 0.2f) * s.aspect) < 0.06f) ? c[1] : c[2];
    return c[0];
}

glm::vec4 Leaf(const Colors& c, const Spot& s) {
    if (s.u < 0.25f || s.u > 0.75f)
        return c[0];
    const glm::vec2 d = s.From(0.5f, 0.52f);
    // A leaf: a star stretched upwards on a short stem.
    if (InStar({d.x * 0.9f, d.y * 0.85f}, 0.3f) || (std::fabs(d.x) < 0.025f && d.y > 0.0f && d.y < 0.33f))
        return c[0];
    return c[1];
}

glm::vec4 Diamond(const Colors& c, const Spot& s) {
    // The sum is 1 on the rim of a diamond with half axes of 0.42 of the width and 0.4 of the
    // height: u = 0.71, v = 0.5 gives 0.5, inside.
    const float reach = std::fabs(s.u - 0.5f) / 0.42f + std::fabs(s.v - 0.5f) / 0.4f;
    if (reach > 1.0f)
        return c[0];
    return InDisc(s.From(0.5f, 0.5f), 0.2f) ? (c.size() > 2 ? c[2] : glm::vec4(1.0f)) : c[1];
}

glm::vec4 Union(const Colors& c, const Spot& s) {
    const glm::vec2 p((s.u - 0.5f) * s.aspect, s.v - 0.5f);
    // Distance in heights from the line through two opposite corners, whose direction is (aspect,
    // 1); the square root normalises it. The second diagonal is the mirror image.
    const float diagonalA = std::fabs(p.y * s.aspect - p.x) / std::sqrt(1.0f + s.aspect * s.aspect);
    const float diagonalB = std::fabs(p.y * s.aspect + p.x) / std::sqrt(1.0f + s.aspect * s.aspect);
    // The upright cross comes first, then its white border, then the diagonals, which would cut
    // through the cross if they were tested earlier.
    if (std::fabs(p.x) < 0.09f || std::fabs(p.y) < 0.09f)
        return c.size() > 2 ? c[2] : c[1];
    if (std::fabs(p.x) < 0.15f || std::fabs(p.y) < 0.15f)
        return glm::vec4(1.0f);
    if (diagonalA < 0.06f || diagonalB < 0.06f)
        return c[1];
    return c[0];
}

glm::vec4 Crescent(const Colors& c, const Spot& s) {
    const glm::vec2 d = s.From(0.42f, 0.5f);
    if (InDisc(d, 0.26f) && !InDisc(s.From(0.47f, 0.5f), 0.21f))
        return c[1];
    if (InStar(s.From(0.62f, 0.5f), 0.1f))
        return c[1];
    return c[0];
}

glm::vec4 Taeguk(const Colors& c, const Spot& s) {
    const glm::vec2 d = s.From(0.5f, 0.5f);
    if (!InDisc(d, 0.25f))
        return c[0];
    // Two halves that curl into each other.
    const bool upper = d.y < 0.0f ? !InDisc(s.From(0.5f + 0.125f / s.aspect, 0.5f), 0.125f)
                                  : InDisc(s.From(0.5f - 0.125f / s.aspect, 0.5f), 0.125f);
    // Each half takes a small disc out of the other: the one towards the fly gets the lower
    // colour, the one towards the hoist the upper. Dividing by aspect cancels the factor in From,
    // so both centres sit 0.125 heights from the middle.
    return upper ? c[1] : c[2];
}

const std::map<std::string, Pattern>& Patterns() {
    // Built at the first call and kept, so the references PatternOf returns stay valid. The keys
    // are matched exactly against flagPattern, and a name missing here is painted by Unknown.
    static const std::map<std::string, Pattern> patterns = {
        {"plain", [](const Colors& c, const Spot&) { return c[0]; }},
        {"stripes", Stripes},
        {"horizontal-tricolor", [](const Colors& c, const Spot& s) { return Bands(c, s.v, 3); }},
        {"vertical-tricolor", [](const Colors& c, const Spot& s) { return Bands(c, s.u, 3); }},
        {"horizontal-bicolor", [](const Colors& c, const Spot& s) { return Bands(c, s.v, 2); }},
        {"vertical-split", [](const Colors& c, const Spot& s) { return Bands(c, s.u, 2); }},
        {"horizontal-band", [](const Colors& c, const Spot& s) { return std::fabs(s.v - 0.5f) < 0.2f ? c[1] : c[0]; }},
        {"cross", [](const Colors& c, const Spot& s) { return Cross(c, s, 0.5f); }},
        {"nordic-cross", [](const Colors& c, const Spot& s) { return Cross(c, s, 0.36f); }},
        {"diagonal", Diagonal},
        {"chevron", [](const Colors& c, const Spot& s) { return Chevron(c, s, false); }},
        {"pall", [](const Colors& c, const Spot& s) { return Chevron(c, s, true); }},
        {"quartered", Quartered},
        {"seal", Seal},
        {"sun", Sun},
        {"star", [](const Colors& c, const Spot& s) { return InStar(s.From(0.5f, 0.5f), 0.32f) ? c[1] : c[0]; }},
        {"stars", Stars},
        {"canton-star", CantonStar},
        {"stars-stripes", StarsStripes},
        {"southern-cross", SouthernCross},
        {"leaf", Leaf},
        {"diamond", Diamond},
        {"union", Union},
        {"crescent", Crescent},
        {"disc", [](const Colors& c, const Spot& s) { return InDisc(s.From(0.45f, 0.5f), 0.28f) ? c[1] : c[0]; }},
        {"taeguk", Taeguk},
    };
    return patterns;
}

glm::vec4 Unknown(const Colors& c, const Spot& s) { return std::fabs(s.v - 0.5f) < 0.15f ? c[1] : c[0]; }

glm::u8vec4 Pack(const glm::vec4& colour) { return glm::u8vec4(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f)); }

// Four samples per pixel of `shade(u, v)`, uv over the whole picture.
template <class Shade>
Engine::Bitmap Sampled(int width, int height, const Shade& shade) {
    // Keeps each side at 1 to 2048 pixels, so the divisions below cannot meet zero.
    width = std::clamp(width, 1, 2048);
    height = std::clamp(height, 1, 2048);
    Engine::Bitmap image(width, height);
    const float offsets[] = {0.25f, 0.75f};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            glm::vec4 sum(0.0f);
            for (float oy : offsets)
                for (float ox : offsets)
                    sum += shade((static_cast<float>(x) + ox) / static_cast<float>(width),
                                 (static_cast<float>(y) + oy) / static_cast<float>(height));
            // The average covers alpha as well, which softens the round edge of the emblem.
            image.SetPixel(x, y, Pack(sum * 0.25f));
        }
    return image;
}

glm::vec4 FlagColour(const FederationInfo& info, const Pattern& pattern, float u, float v, float aspect) {
    static const std::vector<glm::vec4> white{glm::vec4(1.0f)};
    const Colors colors{info.flagColors.empty() ? white : info.flagColors};
    glm::vec4 colour = pattern(colors, Spot{u, v, aspect});
    // The palette's own alpha is ignored, so the flag itself is opaque.
    colour.a = 1.0f;
    return colour;
}

const Pattern& PatternOf(const FederationInfo& info) {
    static const Pattern unknown = Unknown;
    const auto it = Patterns().find(info.flagPattern);
    return it == Patterns().end() ? unknown : it->second;
}

} // namespace

Engine::Bitmap FlagPainter::Paint(const FederationInfo& info, int width, int height) {
    const Pattern& pattern = PatternOf(info);
    const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    return Sampled(width, height, [&](float u, float v) { return FlagColour(info, pattern, u, v, aspect); });
}

Engine::Bitmap FlagPainter::PaintEmblem(const FederationInfo& info, int size) {
    const Pattern& pattern = PatternOf(info);
    return Sampled(size, size, [&](float u, float v) {
        const float r = glm::length(glm::vec2(u - 0.5f, v - 0.5f));
        if (r > 0.5f)
            return glm::vec4(0.0f);
        if (r > 0.43f)
            return glm::vec4(1.0f);
        // The whole flag inside the rim, its emblems kept round.
        const float fu = 0.5f + (u - 0.5f) / 0.86f, fv = 0.5f + (v - 0.5f) / 0.86f;
        // Dividing by 0.86, twice the inner radius of 0.43, stretches the inner disc over the
        // whole flag: u = 0.93 maps to 1. The clamp absorbs rounding at the rim, and the aspect is
        // 1 because the badge is square.
        return FlagColour(info, pattern, std::clamp(fu, 0.0f, 1.0f), std::clamp(fv, 0.0f, 1.0f), 1.0f);
    });
}

} // namespace Zibbet
