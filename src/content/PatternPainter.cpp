/*
 * Turns a style name and a palette into an opaque bitmap by asking one style function for the
 * colour of each pixel. Paint picks the function, then hands it the palette and a spot that gives
 * the pixel's place both as a fraction of the picture and in surface widths. Styles keep no state
 * between pixels, and their randomness comes from a hash of the position, so the same input gives
 * the same picture. Measuring in widths keeps shapes undistorted on long surfaces, while fractions
 * serve for borders and bands tied to the picture's edges.
 */
#include "content/PatternPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace Zibbet {

namespace {

constexpr float PI = 3.14159265f;

struct Palette {
    std::vector<glm::vec3> colors;
    // An index past the end gives the last colour, so styles may ask for c[2] of a two-colour
    // palette. The list must not be empty, as size() - 1 would wrap; Paint sees to that.
    glm::vec3 operator[](std::size_t index) const { return colors[std::min(index, colors.size() - 1)]; }
};

// A point on the surface: uv across the picture and p in widths (x 0..1, y 0..aspect).
struct Spot {
    glm::vec2 uv;
    glm::vec2 p;
    // A reference, so a spot must not outlive the canvas given to Paint.
    const PatternCanvas& canvas;
    // The centre is stored in uv, so its y is scaled to widths first: y 0.25 on an aspect of 2
    // lies 0.5 widths down.
    float holeDistance() const { return glm::length(p - glm::vec2(canvas.hole.x, canvas.hole.y * canvas.aspect)); }
};

// A repeatable pseudo-random value from 0 to 1 for a cell. Changing a constant here changes the
// look of every style that uses it.
float Hash(glm::vec2 cell) {
    const float h = std::sin(glm::dot(cell, glm::vec2(127.1f, 311.7f))) * 43758.5453f;
    return h - std::floor(h);
}

// Smooth value noise, for camo, marble and grain.
float Noise(glm::vec2 p) {
    const glm::vec2 cell = glm::floor(p), f = p - cell;
    // Eases the blend so its slope is zero at cell borders; a plain linear blend would show the
    // grid as creases.
    const glm::vec2 s = f * f * (3.0f - 2.0f * f);
    const float a = Hash(cell), b = Hash(cell + glm::vec2(1, 0)), c = Hash(cell + glm::vec2(0, 1)), d = Hash(cell + glm::vec2(1, 1));
    return glm::mix(glm::mix(a, b, s.x), glm::mix(c, d, s.x), s.y);
}

// The weights add up to 1, so the result keeps Noise's range and thresholds such as those in Camo
// stay meaningful.
float Fractal(glm::vec2 p) { return 0.5f * Noise(p) + 0.3f * Noise(p * 2.1f) + 0.2f * Noise(p * 4.3f); }

// Returns 1 inside the star and 0 outside. The reach varies with the angle from 0.45 of the radius
// in the notches to the full radius at the tips, with one tip along +y.
float Star(glm::vec2 d, float radius) {
    const float angle = std::atan2(d.x, d.y);
    const float arm = std::cos(5.0f * angle) * 0.5f + 0.5f; // five points
    return glm::length(d) < radius * (0.45f + 0.55f * arm * arm) ? 1.0f : 0.0f;
}

using Style = std::function<glm::vec3(const Palette&, const Spot&)>;

glm::u8vec4 Opaque(glm::vec3 colour) {
    // Adding 0.5 rounds instead of truncating, and the clamp lets styles overshoot: Metal
    // brightens by 1.1, which would otherwise overflow a byte.
    const glm::vec3 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b), 255};
}

glm::vec3 Plain(const Palette& c, const Spot& s) { return c[0] * (0.94f + 0.06f * Noise(s.p * 40.0f)); }

// Slanted bands, seven to a width, cycling through three colours if the palette has them and else
// two. At p = (0.5, 0.2) the sum is 0.57, times 7 is 3.99, so band 3: the second of two colours,
// or the first of three.
glm::vec3 Stripes(const Palette& c, const Spot& s) {
    const int bands = c.colors.size() > 2 ? 3 : 2;
    const int band = static_cast<int>(std::floor((s.p.x + s.p.y * 0.35f) * 7.0f)) % bands;
    return c[static_cast<std::size_t>(std::abs(band))];
}

glm::vec3 Checker(const Palette& c, const Spot& s) {
    const glm::ivec2 cell = glm::ivec2(glm::floor(s.p * 6.0f));
    const bool dark = (cell.x + cell.y) % 2 == 0;
    // A third colour, when given, marks the edge (a racing stripe round the flag).
    if (c.colors.size() > 2 && (s.uv.x < 0.06f || s.uv.x > 0.94f))
        return c[2];
    return dark ? c[0] : c[1];
}

// Each cell has a dot of radius 0.26 cells at its centre; five cells fit in a width.
glm::vec3 Dots(const Palette& c, const Spot& s) {
    const glm::vec2 cell = s.p * 5.0f;
    const glm::vec2 offset = cell - glm::floor(cell) - 0.5f;
    return glm::length(offset) < 0.26f ? c[1] : c[0];
}

glm::vec3 Camo(const Palette& c, const Spot& s) {
    const float n = Fractal(s.p * 5.0f);
    return n < 0.42f ? c[0] : n < 0.58f ? c[1] : c[2];
}

// Layers from back to front: ground, a ring of radius 0.4, then the star. The y is negated since
// rows run downwards and the star should point up.
glm::vec3 StarStyle(const Palette& c, const Spot& s) {
    glm::vec3 colour = c[0];
    const glm::vec2 d = s.p - glm::vec2(0.5f, s.canvas.aspect * 0.5f);
    if (std::abs(glm::length(d) - 0.4f) < 0.04f)
        colour = c[2];
    if (Star(glm::vec2(d.x, -d.y), 0.32f) > 0.0f)
        colour = c[1];
    return colour;
}

glm::vec3 Target(const Palette& c, const Spot& s) {
    // Rings are a tenth of a width thick and centre on the hole if there is one, else on the
    // middle.
    const float r = s.canvas.holeRadius > 0.0f ? s.holeDistance() : glm::length(s.p - glm::vec2(0.5f, s.canvas.aspect * 0.5f));
    return static_cast<int>(r * 10.0f) % 2 == 0 ? c[0] : c[1];
}

glm::vec3 Horseshoe(const Palette& c, const Spot& s) {
    const glm::vec2 d = s.p - glm::vec2(0.5f, s.canvas.aspect * 0.45f);
    const float r = glm::length(d);
    // The ring is whole above the centre; below it only the two sides remain, down to 0.22, which
    // leaves the shoe open at the bottom.
    const bool arc = r > 0.2f && r < 0.32f && (d.y < 0.0f || std::abs(d.x) > 0.2f) && d.y < 0.22f;
    const bool nail = arc && std::abs(r - 0.26f) < 0.02f && static_cast<int>((std::atan2(d.y, d.x) + PI) * 4.0f) % 2 == 0;
    return nail ? c[1] * 0.5f : arc ? c[0] : c[1];
}

glm::vec3 Flame(const Palette& c, const Spot& s) {
    // Tongues of fire rising from the bottom edge, hottest in the middle.
    const float height = s.uv.y * 1.0f;
    // How far up the flames reach at this x, between about 0.3 and 1 of the height. Heat is the
    // distance below that tip: with a tongue of 0.6, uv.y 0.5 gives 0.1 (outer) and uv.y 0.7 gives
    // 0.3 (inner).
    const float tongue = 0.55f + 0.25f * std::sin(s.p.x * 18.0f + Noise(s.p * 6.0f) * 4.0f) + 0.2f * Noise(s.p * 9.0f);
    const float heat = tongue - (1.0f - height);
    // The order of the palette depends on its first colour: a dark one is the ground, otherwise
    // the ground is the third.
    const bool boardLike = c[0].r + c[0].g + c[0].b < 0.6f; // a dark base: flames on charcoal
    const glm::vec3 base = boardLike ? c[0] : c[2];
    const glm::vec3 outer = boardLike ? c[1] : c[0];
    const glm::vec3 inner = boardLike ? c[2] : c[1];
    return heat < 0.0f ? base : heat < 0.18f ? outer : inner;
}

glm::vec3 Galaxy(const Palette& c, const Spot& s) {
    const glm::vec2 d = s.p - glm::vec2(0.5f, s.canvas.aspect * 0.5f);
    // Doubling the angle gives two spiral arms, and a whole number is needed for them to meet
    // without a seam where atan2 jumps from PI to -PI.
    const float swirl = std::sin(std::atan2(d.y, d.x) * 2.0f + glm::length(d) * 14.0f) * 0.5f + 0.5f;
    glm::vec3 colour = glm::mix(c[0], c[2], 0.75f * swirl * Fractal(s.p * 4.0f));
    const glm::vec2 starCell = glm::floor(s.p * 40.0f);
    if (Hash(starCell) > 0.965f)
        colour = c[1];
    return colour;
}

glm::vec3 Fruit(const Palette& c, const Spot& s) {
    // Rind round the edge, flesh inside, seeds scattered.
    const float edge = std::min({s.uv.x, 1.0f - s.uv.x, s.uv.y, 1.0f - s.uv.y});
    if (edge < 0.1f)
        return c[0];
    const glm::vec2 cell = s.p * 4.0f;
    // The seed moves sideways per cell, with its centre between 0.3 and 0.7. It is only 0.1 wide
    // on each side, so it never gets cut off at the cell's border.
    const glm::vec2 offset = cell - glm::floor(cell) - glm::vec2(0.3f + 0.4f * Hash(glm::floor(cell)), 0.5f);
    return glm::length(offset * glm::vec2(1.6f, 1.0f)) < 0.16f ? c[2] : c[1];
}

glm::vec3 Crest(const Palette& c, const Spot& s) {
    // Upright as the thrower sees the bag: the crown towards the far end.
    glm::vec2 d = s.p - glm::vec2(0.5f, s.canvas.aspect * 0.5f);
    d.y = -d.y;
    // Straight sides down to the centre line, then narrowing from 0.24 to about 0.02 at the tip.
    const bool shield = std::abs(d.x) < 0.24f - std::max(0.0f, d.y) * 0.6f && d.y > -0.24f && d.y < 0.36f;
    // A solid band with teeth beyond it: the width of 0.4 splits into five slots of 0.08, and
    // slots 0, 2 and 4 are filled, giving three points.
    const bool crown = d.y < -0.26f && d.y > -0.36f && std::abs(d.x) < 0.2f &&
                       (d.y > -0.31f || static_cast<int>((d.x + 0.2f) * 12.5f) % 2 == 0);
    const bool trim = std::min({s.uv.x, 1 - s.uv.x, s.uv.y, 1 - s.uv.y}) < 0.05f;
    return shield || crown || trim ? c[1] : c[0];
}

glm::vec3 Mirror(const Palette& c, const Spot& s) {
    const glm::vec2 cell = glm::floor(s.p * 9.0f);
    const glm::vec2 f = s.p * 9.0f - cell;
    if (f.x < 0.08f || f.y < 0.08f)
        return c[0] * 0.55f;
    const float shine = Hash(cell);
    return shine > 0.8f ? c[1] : glm::mix(c[0], c[2], shine);
}

glm::vec3 Wave(const Palette& c, const Spot& s) {
    const float crest = std::sin(s.p.x * 2.0f * PI * 2.0f) * 0.05f;
    // The crest can push the sum below zero at the top edge. Floor makes that band -1, which
    // counts as odd; a bare cast would round it to 0 and thicken the first band.
    return static_cast<int>(std::floor((s.p.y + crest) * 8.0f)) % 2 == 0 ? c[0] : c[1];
}

glm::vec3 Bolt(const Palette& c, const Spot& s) {
    const float y = s.uv.y;
    // Three slanted strokes between x 0.325 and 0.675. Flipping the sign on every other one joins
    // them: the first ends at 0.675, where the second starts.
    const float zig = 0.5f + (std::fmod(y * 3.0f, 1.0f) - 0.5f) * 0.35f * (static_cast<int>(y * 3.0f) % 2 == 0 ? 1.0f : -1.0f);
    return std::abs(s.uv.x - zig) < 0.09f ? c[1] : c[0];
}

// Bands in both directions mix half and half where alone and darken where they cross. The thin
// threads fall at 0.4 to 0.46 of a cell, in the gap beside the bands.
glm::vec3 Plaid(const Palette& c, const Spot& s) {
    const bool across = std::fmod(s.p.x * 5.0f, 1.0f) < 0.3f;
    const bool along = std::fmod(s.p.y * 5.0f, 1.0f) < 0.3f;
    const bool thread = std::fmod(s.p.x * 5.0f + 0.6f, 1.0f) < 0.06f || std::fmod(s.p.y * 5.0f + 0.6f, 1.0f) < 0.06f;
    if (thread)
        return c[2];
    return across && along ? c[1] * 0.6f : across || along ? glm::mix(c[0], c[1], 0.5f) : c[0];
}

glm::vec3 Wood(const Palette& c, const Spot& s) {
    // Planks along the deck, each with its own shade and a grain that wanders.
    const float plank = std::floor(s.p.x * 5.0f);
    // Using the plank number in both the noise and the phase keeps the grain from running straight
    // across the seams.
    const float grain = 0.5f + 0.5f * std::sin(s.p.y * 40.0f + Noise(glm::vec2(plank, s.p.y * 3.0f)) * 9.0f + plank * 3.0f);
    glm::vec3 colour = glm::mix(c[0], c[1], 0.3f * grain + 0.15f * Hash(glm::vec2(plank, 1.0f)));
    if (std::fmod(s.p.x * 5.0f, 1.0f) < 0.025f)
        colour = c[2];
    return colour;
}

glm::vec3 Painted(const Palette& c, const Spot& s) {
    glm::vec3 colour = c[0];
    if (s.uv.y > 0.7f && s.uv.y < 0.78f)
        colour = c[1];
    // Without the check on the radius, a surface with no hole would get a dot at the hole's
    // centre.
    if (s.canvas.holeRadius > 0.0f && std::abs(s.holeDistance() - s.canvas.holeRadius * 1.5f) < 0.03f)
        colour = c[1];
    return colour;
}

glm::vec3 Gradient(const Palette& c, const Spot& s) {
    glm::vec3 colour = glm::mix(c[1], c[0], s.uv.y);
    // A low sun over the bottom half.
    const glm::vec2 d = s.p - glm::vec2(0.5f, s.canvas.aspect * 0.78f);
    // Skipping every third of 60 rows cuts the sun into slats. Its warm colour is fixed, not taken
    // from the palette.
    if (glm::length(d) < 0.22f && static_cast<int>(s.uv.y * 60.0f) % 3 != 0)
        colour = glm::mix(colour, glm::vec3(1.0f, 0.85f, 0.4f), 0.8f);
    return colour;
}

glm::vec3 Flag(const Palette& c, const Spot& s) {
    // A canton with stars at the far end, stripes down the rest.
    if (s.uv.x < 0.5f && s.uv.y < 0.3f) {
        const glm::vec2 cell = s.p * glm::vec2(10.0f, 10.0f);
        return Star(cell - glm::floor(cell) - 0.5f, 0.35f) > 0.0f ? c[1] : c[2];
    }
    // Thirteen stripes, so the first and the last (0 and 12) are both in the first colour.
    return static_cast<int>(s.uv.y * 13.0f) % 2 == 0 ? c[0] : c[1];
}

glm::vec3 Rings(const Palette& c, const Spot& s) {
    // Measured from the rim, so the first ring starts right at the hole and the inside stays
    // plain. With a radius of 0 the rings start from the centre.
    const float r = s.holeDistance() - s.canvas.holeRadius;
    glm::vec3 colour = c[0];
    if (r > 0.0f && std::fmod(r, 0.16f) < 0.035f)
        colour = c[1];
    if (std::min(s.uv.x, 1 - s.uv.x) < 0.04f)
        colour = c[1];
    return colour;
}

// Later tests win: the ring round the hole covers the side strips, which cover the grid.
glm::vec3 Neon(const Palette& c, const Spot& s) {
    const glm::vec2 g = s.p * 6.0f;
    const glm::vec2 f = g - glm::floor(g);
    glm::vec3 colour = c[0];
    if (f.x < 0.05f || f.y < 0.05f)
        colour = glm::mix(c[0], c[1], 0.6f);
    if (std::min(s.uv.x, 1 - s.uv.x) < 0.05f)
        colour = c[1];
    if (s.canvas.holeRadius > 0.0f && std::abs(s.holeDistance() - s.canvas.holeRadius * 1.35f) < 0.025f)
        colour = c[2];
    return colour;
}

glm::vec3 Marble(const Palette& c, const Spot& s) {
    // Near zero where the sine crosses it, which gives thin lines; the noise in the phase bends
    // them.
    const float vein = std::abs(std::sin((s.p.x + s.p.y * 0.6f) * 8.0f + Fractal(s.p * 3.0f) * 9.0f));
    glm::vec3 colour = glm::mix(c[1], c[0], glm::smoothstep(0.0f, 0.6f, vein));
    return vein < 0.04f ? c[2] : colour;
}

glm::vec3 Metal(const Palette& c, const Spot& s) {
    // Diamond plate: raised lozenges in a staggered grid.
    glm::vec2 cell = s.p * glm::vec2(7.0f, 7.0f);
    if (static_cast<int>(std::floor(cell.y)) % 2 == 0)
        cell.x += 0.5f;
    const glm::vec2 f = cell - glm::floor(cell) - 0.5f;
    // Turns the cell by 45 degrees, so the long, thin box tested next lies diagonally.
    const glm::vec2 r(f.x * 0.7f + f.y * 0.7f, -f.x * 0.7f + f.y * 0.7f);
    const bool lozenge = std::abs(r.x) < 0.3f && std::abs(r.y) < 0.07f;
    return lozenge ? c[0] * 1.1f : glm::mix(c[1], c[0], 0.25f * Noise(s.p * 30.0f));
}

glm::vec3 Tiki(const Palette& c, const Spot& s) {
    // Reuses the planks with the third colour as both grain and seam, which leaves the second
    // colour free for the teeth.
    glm::vec3 colour = Wood(Palette{{c[0], c[2], c[2]}}, s);
    const float band = std::fmod(s.uv.y * 6.0f, 1.0f);
    const float tooth = std::abs(std::fmod(s.p.x * 8.0f, 1.0f) - 0.5f);
    // Makes triangles: mid-tooth the full height of 0.18 is filled, and at the borders, where
    // tooth is 0.5, nothing is.
    if (band < 0.18f && band > tooth * 0.36f)
        colour = c[1];
    return colour;
}

glm::vec3 Pixel(const Palette& c, const Spot& s) {
    // Little invaders on a grid of screen pixels.
    static const char* invader[] = {"00100100", "00011000", "00111100", "01101110", "11111111", "10111101", "10100101", "00011000"};
    const glm::ivec2 px = glm::ivec2(glm::floor(s.p * 24.0f));
    const glm::ivec2 tile = px / 12;
    // A tile is 12 screen pixels: the 8 of the sprite and a margin of 2 on each side. Pixel 14 is
    // tile 1, local 0. Local runs from -2 to 9, so the range test must come before the lookup.
    const glm::ivec2 local = px % 12 - 2;
    glm::vec3 colour = c[0];
    if (local.x >= 0 && local.x < 8 && local.y >= 0 && local.y < 8 && invader[local.y][local.x] == '1')
        colour = (tile.x + tile.y) % 2 == 0 ? c[1] : c[2];
    const glm::vec2 f = s.p * 24.0f - glm::floor(s.p * 24.0f);
    return f.x < 0.1f || f.y < 0.1f ? colour * 0.7f : colour;
}

glm::vec3 Graffiti(const Palette& c, const Spot& s) {
    glm::vec3 colour = c[0];
    // Nine blots placed by hash, the same for every pixel; where they overlap, the later one wins.
    for (int i = 0; i < 9; ++i) {
        const glm::vec2 centre(Hash(glm::vec2(i, 3.0f)), Hash(glm::vec2(i, 7.0f)) * s.canvas.aspect);
        const float radius = 0.08f + 0.12f * Hash(glm::vec2(i, 11.0f));
        const float wobble = 1.0f + 0.3f * std::sin(std::atan2(s.p.y - centre.y, s.p.x - centre.x) * 7.0f + i);
        if (glm::length(s.p - centre) < radius * wobble)
            colour = i % 2 == 0 ? c[1] : c[2];
    }
    return colour;
}

glm::vec3 Leaf(const Palette& c, const Spot& s) {
    glm::vec2 cell = s.p * 3.5f;
    const glm::vec2 id = glm::floor(cell);
    glm::vec2 f = cell - id - 0.5f;
    const float a = Hash(id) * PI;
    f = glm::vec2(f.x * std::cos(a) - f.y * std::sin(a), f.x * std::sin(a) + f.y * std::cos(a));
    // An ellipse 0.4 by about 0.17 cells from its centre, so it fits its cell at any angle.
    const bool leaf = (f.x * f.x) / 0.16f + (f.y * f.y) / 0.03f < 1.0f;
    if (leaf)
        return std::abs(f.y) < 0.012f ? c[0] : glm::mix(c[1], c[0], 0.3f * Hash(id + 5.0f));
    return c[0] * (0.85f + 0.15f * Noise(s.p * 20.0f));
}

glm::vec3 DiagonalStripes(const Palette& c, const Spot& s) {
    const int band = static_cast<int>(std::floor((s.p.x + s.p.y) * 6.0f));
    // The double remainder keeps the pick in 0 to 2 for a negative band too. With two colours,
    // picks 1 and 2 look the same, so the second stripe is twice as wide.
    const int pick = ((band % 3) + 3) % 3;
    return pick == 0 ? c[0] : pick == 1 ? c[1] : c[2];
}

// Built on the first call and then shared. A new style needs an entry here; a name that is missing
// falls back to Bordered in Paint.
const std::map<std::string, Style>& BagStyles() {
    static const std::map<std::string, Style> styles{
        {"plain", Plain},   {"star", StarStyle}, {"stripe", Stripes}, {"dots", Dots},     {"checker", Checker},
        {"camo", Camo},     {"horseshoe", Horseshoe}, {"target", Target}, {"flame", Flame},   {"galaxy", Galaxy},
        {"fruit", Fruit},   {"crest", Crest},    {"mirror", Mirror},  {"wave", Wave},     {"bolt", Bolt},
        {"plaid", Plaid},   {"wood", Wood},      {"painted", Painted}, {"gradient", Gradient}, {"flag", Flag},
        {"ring", Rings},    {"neon", Neon},      {"marble", Marble},  {"metal", Metal},   {"tiki", Tiki},
        {"pixel", Pixel},   {"graffiti", Graffiti}, {"leaf", Leaf}};
    return styles;
}

glm::vec3 Bordered(const Palette& c, const Spot& s) {
    const float edge = std::min({s.uv.x, 1 - s.uv.x, s.uv.y, 1 - s.uv.y});
    return edge < 0.06f ? c[1] : c[0];
}

} // namespace

Engine::Bitmap PatternPainter::Paint(const std::string& style, const std::vector<glm::vec4>& colors, const PatternCanvas& canvas) {
    Palette palette;
    for (const auto& colour : colors)
        palette.colors.emplace_back(colour);
    // White stands in for an empty palette, which Palette's indexing could not handle.
    if (palette.colors.empty())
        palette.colors.emplace_back(1.0f);
    // Striped decks run their stripes across the deck, not along the seams of a bag.
    Style paint = Bordered;
    if (style == "stripe" && canvas.holeRadius > 0.0f)
        paint = DiagonalStripes;
    else if (auto it = BagStyles().find(style); it != BagStyles().end())
        paint = it->second;

    // A size of zero or less becomes 1, so the picture always has a pixel.
    Engine::Bitmap image(std::max(canvas.width, 1), std::max(canvas.height, 1));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Samples pixel centres, so uv stays strictly between 0 and 1 and the picture is even
            // on both sides.
            const glm::vec2 uv((x + 0.5f) / image.width, (y + 0.5f) / image.height);
            const Spot spot{uv, {uv.x, uv.y * canvas.aspect}, canvas};
            image.SetPixel(x, y, Opaque(paint(palette, spot)));
        }
    return image;
}

} // namespace Zibbet
