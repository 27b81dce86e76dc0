/*
 * Draws a white icon for each mission track from distance functions and keeps the finished sprites
 * for reuse. Icon looks a sprite up by track and pixel size and, on a miss, wraps a painting
 * callback in a texture; the callback later runs Paint. Paint builds a picture from layers that
 * add white and cuts that take it away again, so the order of its calls decides what stays
 * visible. Shapes are placed as fractions of the picture's side, with y growing upwards, which
 * lets the same drawing work at different sizes.
 */
#include "screens/missions/TrackIcons.h"

#include "content/IconPainter.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Zibbet::Scene::MainScene::UI {

using Track = Zibbet::MissionTracks::Track;
using Zibbet::IconPainter;

namespace {

constexpr glm::vec4 WHITE{1.0f};

// A square turned by `angle` radians about `centre`, as a distance.
float TurnedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius, float angle) {
    // Instead of turning the box, the point is turned the other way about the centre, after which
    // an upright box at the origin can be measured. With y upwards a positive angle tilts the
    // right end up.
    const glm::vec2 d = p - centre;
    const float c = std::cos(angle), s = std::sin(angle);
    return IconPainter::RoundedBox(glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y), glm::vec2(0.0f), half, radius);
}

// Here s is the picture's side in pixels. The shape functions capture their values by copy, so
// they don't depend on the loop variables they were made from.
void Paint(IconPainter& paint, Track track, float s) {
    const glm::vec2 c(s * 0.5f);
    switch (track) {
    case Track::Throws:
        // A bag flying up to the right, the arc of its flight dotted behind it.
        for (int i = 0; i < 3; ++i) {
            const float t = static_cast<float>(i);
            // The squared term bends the path: the dots lie at (0.16, 0.22), (0.29, 0.358) and
            // (0.42, 0.472) of the side, and they grow towards the bag.
            const glm::vec2 dot(s * (0.16f + 0.13f * t), s * (0.22f + 0.15f * t - 0.012f * t * t));
            paint.Layer([=](glm::vec2 p) { return IconPainter::Circle(p, dot, s * (0.04f + 0.012f * t)); }, WHITE);
        }
        paint.Layer([=](glm::vec2 p) { return TurnedBox(p, {s * 0.68f, s * 0.64f}, {s * 0.2f, s * 0.16f}, s * 0.08f, 0.45f); }, WHITE);
        break;
    case Track::Cornholes:
        // A board standing up with its hole, a bag dropping into it.
        paint.Layer([=](glm::vec2 p) {
            return IconPainter::RoundedBox(p, {c.x, s * 0.4f}, {s * 0.24f, s * 0.32f}, s * 0.05f);
        }, WHITE);
        paint.Cut([=](glm::vec2 p) { return IconPainter::Circle(p, {c.x, s * 0.56f}, s * 0.1f); });
        // A cut 0.03 larger than the bag on each side leaves a clear gap between bag and board. It
        // has to come before the bag's own layer, or it would erase the bag.
        paint.Cut([=](glm::vec2 p) { return TurnedBox(p, {c.x, s * 0.8f}, {s * 0.15f, s * 0.11f}, s * 0.06f, 0.25f); });
        paint.Layer([=](glm::vec2 p) { return TurnedBox(p, {c.x, s * 0.8f}, {s * 0.12f, s * 0.08f}, s * 0.04f, 0.25f); }, WHITE);
        break;
    case Track::TotalScore:
        // Three bars rising to the right on a base line.
        for (int i = 0; i < 3; ++i) {
            const float x = s * (0.27f + 0.23f * static_cast<float>(i));
            const float top = s * (0.42f + 0.16f * static_cast<float>(i));
            paint.Layer([=](glm::vec2 p) {
                // The box is given by its middle and half height, worked out from a common foot at
                // 0.2. The first bar, with its top at 0.42, has its middle at 0.31 and a half
                // height of 0.11.
                return IconPainter::RoundedBox(p, {x, (top + s * 0.2f) * 0.5f}, {s * 0.085f, (top - s * 0.2f) * 0.5f}, s * 0.03f);
            }, WHITE);
        }
        paint.Layer([=](glm::vec2 p) { return IconPainter::Segment(p, {s * 0.12f, s * 0.15f}, {s * 0.88f, s * 0.15f}, s * 0.03f); }, WHITE);
        break;
    case Track::Victories:
        // A cup with two handles on a stem and a base.
        paint.Layer([=](glm::vec2 p) {
            const float bowl = IconPainter::Circle(p, {c.x, s * 0.66f}, s * 0.24f);
            // The larger of two distances keeps only what lies inside both shapes. The circle
            // would reach up to 0.66 + 0.24 = 0.90, and the line at 0.82 slices its top off.
            return std::max(bowl, p.y - s * 0.82f); // flat rim
        }, WHITE);
        for (float side : {-1.0f, 1.0f})
            paint.Layer([=](glm::vec2 p) {
                // The absolute distance to a circle's edge, less 0.028, gives a ring 0.056 thick.
                // Its centre lies about on the bowl's edge, so the inner half merges with the bowl
                // and the outer half shows as the handle.
                return std::fabs(IconPainter::Circle(p, {c.x + side * s * 0.24f, s * 0.68f}, s * 0.1f)) - s * 0.028f;
            }, WHITE);
        paint.Layer([=](glm::vec2 p) { return IconPainter::RoundedBox(p, {c.x, s * 0.33f}, {s * 0.05f, s * 0.1f}, 0.0f); }, WHITE);
        paint.Layer([=](glm::vec2 p) { return IconPainter::RoundedBox(p, {c.x, s * 0.18f}, {s * 0.2f, s * 0.055f}, s * 0.03f); }, WHITE);
        break;
    case Track::Tournaments:
        // A medal with a star, hanging from its ribbon.
        for (float side : {-1.0f, 1.0f})
            paint.Layer([=](glm::vec2 p) {
                return IconPainter::Segment(p, {c.x + side * s * 0.2f, s * 0.9f}, {c.x + side * s * 0.04f, s * 0.5f}, s * 0.07f);
            }, WHITE);
        // Clears the ribbon ends in a circle 0.04 wider than the disc, so a gap separates the two.
        // The disc must follow this cut, and the star is cut last because it is a hole in the
        // disc.
        paint.Cut([=](glm::vec2 p) { return IconPainter::Circle(p, {c.x, s * 0.36f}, s * 0.28f); });
        paint.Layer([=](glm::vec2 p) { return IconPainter::Circle(p, {c.x, s * 0.36f}, s * 0.24f); }, WHITE);
        paint.Cut([=](glm::vec2 p) { return IconPainter::Star(p, {c.x, s * 0.355f}, s * 0.14f, s * 0.06f); });
        break;
    case Track::ItemsOwned:
        // A gift box with its ribbon and bow.
        paint.Layer([=](glm::vec2 p) { return IconPainter::RoundedBox(p, {c.x, s * 0.34f}, {s * 0.28f, s * 0.2f}, s * 0.03f); }, WHITE);
        paint.Layer([=](glm::vec2 p) { return IconPainter::RoundedBox(p, {c.x, s * 0.6f}, {s * 0.33f, s * 0.07f}, s * 0.03f); }, WHITE);
        // The upright ribbon runs from 0.14 to 0.76, through box and lid and into the height of
        // the bow. The bow is therefore layered after the cuts, or this one would split its loops.
        paint.Cut([=](glm::vec2 p) { return IconPainter::RoundedBox(p, {c.x, s * 0.45f}, {s * 0.045f, s * 0.31f}, 0.0f); });
        paint.Cut([=](glm::vec2 p) { return IconPainter::RoundedBox(p, {c.x, s * 0.53f}, {s * 0.34f, s * 0.02f}, 0.0f); });
        for (float side : {-1.0f, 1.0f})
            paint.Layer([=](glm::vec2 p) {
                return std::fabs(IconPainter::Circle(p, {c.x + side * s * 0.1f, s * 0.76f}, s * 0.08f)) - s * 0.025f;
            }, WHITE);
        break;
    }
}

} // namespace

std::shared_ptr<Engine::UI::Sprite> TrackIcons::Icon(Track track, int size) {
    static std::map<std::pair<Track, int>, std::shared_ptr<Engine::UI::Sprite>> cache;
    // The size is clamped before it becomes part of the key, so requests for 600 and 512 pixels
    // share one sprite.
    const int pixels = std::clamp(size, 16, 512);
    // For a new key this inserts an empty pointer and returns a reference to it, so the assignment
    // to sprite further down fills the cache entry itself.
    auto& sprite = cache[{track, pixels}];
    if (sprite)
        return sprite;
    // Painted when first drawn, like the item icons: a headless run never draws.
    auto picture = [track, pixels] {
        // Runs after Icon has returned, which is why track and size are captured by value.
        IconPainter paint(pixels);
        Paint(paint, track, static_cast<float>(pixels));
        return paint.Picture();
    };
    sprite = Engine::UI::Sprite::FromTexture(std::make_shared<Engine::Texture>(
        pixels, pixels, std::move(picture), Engine::TextureFilter::Linear, Engine::TextureWrap::Clamp, true));
    return sprite;
}

} // namespace Zibbet::Scene::MainScene::UI
