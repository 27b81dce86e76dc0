/*
 * Builds the sprite shown for a catalogue item by stacking signed-distance shapes, back to front,
 * on a tile tinted from the item's palette. A request first looks in a cache shared by all
 * callers; on a miss it creates a texture around a paint function, and that function runs later,
 * drawing the tile and then the kind's own motif over it. Bags go one step further: their cloth is
 * painted as a separate bitmap by PatternPainter and sampled point by point as a colour. Sizes are
 * fractions of the side in pixels, so one set of numbers serves every icon size.
 */
#include "content/ItemIconFactory.h"

#include "content/IconPainter.h"
#include "content/PatternPainter.h"

#include "engine/ui/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace Zibbet {

namespace {

constexpr auto RoundedBox = &IconPainter::RoundedBox;
constexpr auto Circle = &IconPainter::Circle;
constexpr auto Star = &IconPainter::Star;

// Blends towards white and keeps alpha: a channel of 0.2 with amount 0.78 becomes 0.824.
glm::vec4 Lighter(glm::vec4 colour, float amount) { return glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), amount), colour.a); }
glm::vec4 Darker(glm::vec4 colour, float amount) { return glm::vec4(glm::vec3(colour) * (1.0f - amount), colour.a); }

// Expects the tile to be painted already, since each layer covers the ones before it; `s` must be
// the painter's side in pixels. Shadows come first in their case and sit slightly right and down
// (y is up), so only a sliver shows past the shape.
void PaintKind(IconPainter& paint, const ContentModel& model, UnlockableContentType kind, float s) {
    const glm::vec2 c(s * 0.5f);
    const glm::vec4 primary = model.Color(0), secondary = model.Color(1), accent = model.Color(2);
    const glm::vec4 shadow(0.0f, 0.0f, 0.0f, 0.22f);
    switch (kind) {
    case UnlockableContentType::BOARD:
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c + glm::vec2(s * 0.03f, -s * 0.04f), {s * 0.22f, s * 0.37f}, s * 0.05f); }, shadow);
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c, {s * 0.22f, s * 0.37f}, s * 0.05f); }, Lighter(primary, 0.15f), Darker(primary, 0.1f));
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c - glm::vec2(0, s * 0.18f), {s * 0.22f, s * 0.05f}, 0.0f); }, secondary);
        paint.Layer([=](glm::vec2 p) { return Circle(p, c + glm::vec2(0, s * 0.2f), s * 0.075f); }, Darker(accent, 0.75f));
        break;
    case UnlockableContentType::CHARACTER: {
        // A character's palette: skin, shirt, trousers, hair, then its hat or accent.
        const glm::vec4 skin = model.Color(0), shirt = model.Color(1), hat = model.Color(4);
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c - glm::vec2(0, s * 0.2f), {s * 0.24f, s * 0.2f}, s * 0.12f); }, Lighter(shirt, 0.1f), Darker(shirt, 0.15f));
        paint.Layer([=](glm::vec2 p) { return Circle(p, c + glm::vec2(0, s * 0.14f), s * 0.15f); }, skin);
        // The larger of two distances is the overlap of two shapes: here a circle a little wider
        // than the head, and the half-plane above c.y + 0.2s. Only the cap of the circle remains,
        // so the face stays visible.
        paint.Layer([=](glm::vec2 p) {
            return std::max(Circle(p, c + glm::vec2(0, s * 0.17f), s * 0.16f), -(p.y - (c.y + s * 0.2f)));
        }, hat);
        break;
    }
    case UnlockableContentType::FX:
        paint.Layer([=](glm::vec2 p) { return Star(p, c, s * 0.36f, s * 0.16f); }, Lighter(primary, 0.2f), primary);
        paint.Layer([=](glm::vec2 p) { return Circle(p, c, s * 0.1f); }, Lighter(secondary, 0.3f));
        for (int i = 0; i < 3; ++i) {
            // Angles of 1.1, 3.2 and 5.3 radians, about a third of a turn apart, at a radius just
            // beyond the star's tips (0.38s against 0.36s).
            const glm::vec2 spark = c + glm::vec2(std::cos(1.1f + 2.1f * static_cast<float>(i)), std::sin(1.1f + 2.1f * static_cast<float>(i))) * s * 0.38f;
            paint.Layer([=](glm::vec2 p) { return Circle(p, spark, s * 0.035f); }, accent);
        }
        break;
    case UnlockableContentType::BAG:
    // A kind without a case of its own is drawn as a cushion too, so the tile is not left empty.
    default: {
        // The cushion in the bag's own cloth (the pattern it wears in the match), lit from above.
        const glm::vec2 half(s * 0.32f, s * 0.25f);
        const float radius = s * 0.12f;
        // About one texel per icon pixel across the cushion: a 128 pixel icon gets a cloth 81
        // wide. The bitmap is square though the cushion is not; passing half.y / half.x as the
        // aspect keeps dots round once it is stretched.
        const int clothSize = std::max(8, static_cast<int>(half.x * 2.0f));
        // Held by shared pointer because the colouring lambda is copied into a std::function; the
        // copies then share one bitmap.
        const auto cloth = std::make_shared<Engine::Bitmap>(PatternPainter::Paint(
            model.style, model.colors, {clothSize, clothSize, half.y / half.x, {0.5f, 0.5f}, 0.0f}));
        const glm::vec2 corner = c - half;
        auto clothAt = [=](glm::vec2 p) {
            const glm::vec2 uv = glm::clamp((p - corner) / (half * 2.0f), 0.0f, 0.999f);
            const glm::vec4 texel = glm::vec4(cloth->Pixel(static_cast<int>(uv.x * static_cast<float>(cloth->width)),
                                                           static_cast<int>((1.0f - uv.y) * static_cast<float>(cloth->height)))) / 255.0f;
            // Runs from 0.84 at the bottom to 1.12 at the top, hence the cap at 1 for bright
            // cloth.
            const float light = 0.84f + 0.28f * uv.y; // darker towards the bottom seam
            return glm::vec4(glm::min(glm::vec3(texel) * light, glm::vec3(1.0f)), 1.0f);
        };
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c + glm::vec2(s * 0.03f, -s * 0.05f), half, radius); }, shadow);
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c, half, radius); }, Darker(primary, 0.45f));
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c, half - glm::vec2(s * 0.018f), radius * 0.85f); }, clothAt);
        // A stitched seam inside the edge.
        paint.Layer([=](glm::vec2 p) {
            return std::fabs(RoundedBox(p, c, half - glm::vec2(s * 0.055f), radius * 0.6f)) - s * 0.006f;
        }, glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
        break;
    }
    }
}

} // namespace

std::shared_ptr<Engine::UI::Sprite> ItemIconFactory::Icon(const UnlockableContentScriptable& item, int size) {
    static std::map<std::string, std::shared_ptr<Engine::UI::Sprite>> cache;
    const int pixels = std::clamp(size, 16, 512);
    // Built from the clamped size, so requests for 600 and 512 share one icon. The palette is not
    // part of the key: an item whose colours change later still gets the icon made first.
    const std::string key = std::to_string(static_cast<int>(item.contentType)) + "/" + item.id + "/" + std::to_string(pixels);
    if (auto found = cache.find(key); found != cache.end())
        return found->second;

    // Painted when first drawn: a headless run never draws, and a shop page shows a few at a time.
    auto picture = [pixels, model = item.model, kind = item.contentType] {
        const float s = static_cast<float>(pixels);
        IconPainter paint(pixels);
        const bool character = kind == UnlockableContentType::CHARACTER;
        const glm::vec4 tile = Lighter(model.Color(character ? 1 : 0), 0.78f); // a character's shirt, not its skin
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, glm::vec2(s * 0.5f), glm::vec2(s * 0.48f), s * 0.16f); },
                    tile, Darker(tile, 0.12f));
        PaintKind(paint, model, kind, s);
        return paint.Picture();
    };
    auto sprite = Engine::UI::Sprite::FromTexture(std::make_shared<Engine::Texture>(
        pixels, pixels, std::move(picture), Engine::TextureFilter::Linear, Engine::TextureWrap::Repeat, true));
    cache.emplace(key, sprite);
    return sprite;
}

} // namespace Zibbet
