/*
 * Builds small pictures from geometry formulas instead of image files. The public methods clamp
 * their sizes, and all but Flag look the result up in a cache under a key made of the shape and
 * its sizes. Single-colour shapes are signed distance functions that Rasterize turns into white
 * pixels with varying alpha, painted later on demand. Coin and Flag mix several shades, so they
 * fill a texture of their own at once. Either way a pixel is sampled at its centre, hence the
 * added 0.5.
 */
#include "engine/ui/ProceduralSprites.h"

#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>

namespace Engine::UI {

namespace {

// How much of a pixel a shape covers, from its signed distance: one pixel of soft edge.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A picture filled from a signed distance (negative inside, in pixels, y up): one pixel of soft
// edge, on a page of the UI's atlas (a texture of its own when too large for one), sampled as
// Texture::Blank is; painted when first drawn, so headless never paints it.
std::shared_ptr<Sprite> Rasterize(int width, int height, std::function<float(glm::vec2)> distance, glm::vec4 border = {}) {
    // Everything is captured by value, since painting happens after this call returns and can
    // happen again: an atlas page repaints all its pictures once another is added.
    auto paint = [width, height, distance = std::move(distance)] {
        Bitmap picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float coverage = Coverage(distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
                // Bitmap rows run from the top while the distance has y up: in a picture 20 high,
                // y = 0 lands in row 19.
                picture.SetPixel(x, height - 1 - y,
                                 glm::u8vec4(255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))));
            }
        return picture;
    };
    // Passed as a copy, because the atlas returns null for a size it does not take, such as an odd
    // one, and the fallback below still needs the painter.
    auto sprite = SpriteAtlas::Add(width, height, paint);
    if (!sprite)
        sprite = Sprite::FromTexture(
            std::make_shared<Texture>(width, height, std::move(paint), TextureFilter::Linear, TextureWrap::Repeat, true));
    sprite->border = border;
    return sprite;
}

// p is relative to the box's centre. The box is shrunk by the radius, measured, then grown back,
// which rounds the corners. With halfSize 10 and radius 8 the centre gives q = -2 and a distance
// of -2 - 8 = -10, the way to the nearest side.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Signed distance to a five-pointed star (first point up): nearest edge, sign by the even-odd rule.
std::function<float(glm::vec2)> StarDistance(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart from straight up, alternate between the outer and inner
        // radius.
        const float angle = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.0f;
        corners.push_back(centre + (i % 2 == 0 ? outer : inner) * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return [corners](glm::vec2 p) {
        float nearest = 1e30f;
        bool inside = false;
        // j trails i by one and starts at the last corner, so the outline is closed.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const glm::vec2 a = corners[j], b = corners[i];
            const glm::vec2 edge = b - a;
            // The clamp keeps the nearest point on the edge itself rather than on its endless
            // line.
            const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + edge * t)));
            // Counts edges crossed to the right of p. The first test also guarantees that a.y and
            // b.y differ, so the division is never by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

// Entries are never removed, so a sprite lives on after its users let go. The key must hold every
// value that make depends on, or different pictures would share one entry.
std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    auto& sprite = cache[key];
    if (!sprite)
        sprite = make();
    return sprite;
}

} // namespace

std::shared_ptr<Sprite> ProceduralSprites::RoundedRect(int cornerRadius) {
    const int radius = std::clamp(cornerRadius, 1, 512);
    return Cached("rounded" + std::to_string(radius), [radius] {
        // Corners plus a few pixels of flat middle that slicing stretches.
        const int size = radius * 2 + 4;
        const glm::vec2 half(static_cast<float>(size) * 0.5f);
        // Radius 8 gives a size of 20 and borders of 9, which leaves 2 pixels in the middle to
        // stretch.
        const float border = static_cast<float>(radius + 1);
        return Rasterize(size, size, [half, radius](glm::vec2 p) {
            return RoundedBoxDistance(p - half, half, static_cast<float>(radius));
        }, glm::vec4(border));
    });
}

std::shared_ptr<Sprite> ProceduralSprites::RoundedFrame(int cornerRadius, int thickness) {
    const int radius = std::clamp(cornerRadius, 1, 512);
    const float width = static_cast<float>(std::clamp(thickness, 1, radius));
    return Cached("frame" + std::to_string(radius) + "/" + std::to_string(thickness), [radius, width] {
        const int size = radius * 2 + 4;
        const glm::vec2 half(static_cast<float>(size) * 0.5f);
        return Rasterize(size, size, [half, radius, width](glm::vec2 p) {
            const float outer = RoundedBoxDistance(p - half, half, static_cast<float>(radius));
            // Folds the distance around the middle of the band, so both of its rims become edges.
            // With width 4, outer values of 0 and -4 give 0, -2 gives -2 (inside) and -6 gives 2
            // (the hollow).
            return std::abs(outer + width * 0.5f) - width * 0.5f;
        }, glm::vec4(static_cast<float>(radius + 1)));
    });
}

std::shared_ptr<Sprite> ProceduralSprites::Circle(int diameter) {
    const int size = std::clamp(diameter, 2, 1024);
    return Cached("circle" + std::to_string(size), [size] {
        const float radius = static_cast<float>(size) * 0.5f;
        return Rasterize(size, size, [radius](glm::vec2 p) { return glm::length(p - glm::vec2(radius)) - radius; });
    });
}

std::shared_ptr<Sprite> ProceduralSprites::Star(int diameter, float innerRatio) {
    const int size = std::clamp(diameter, 4, 1024);
    // The lower limit keeps the inner corners off the centre; at 1 all ten corners lie on one
    // circle.
    const float ratio = std::clamp(innerRatio, 0.1f, 1.0f);
    return Cached("star" + std::to_string(size) + "/" + std::to_string(ratio), [size, ratio] {
        const float outer = static_cast<float>(size) * 0.5f;
        const auto distance = StarDistance(glm::vec2(outer), outer, outer * ratio);
        return Rasterize(size, size, distance);
    });
}

std::shared_ptr<Sprite> ProceduralSprites::Coin(int diameter) {
    const int size = std::clamp(diameter, 8, 1024);
    return Cached("coin" + std::to_string(size), [size] {
        const float radius = static_cast<float>(size) * 0.5f;
        const glm::vec2 centre(radius);
        const auto star = StarDistance(centre, radius * 0.42f, radius * 0.42f * 0.45f);
        auto texture = Texture::Blank(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float r = glm::length(p - centre);
                // Shades blend across one pixel at each edge: rim, face, inner ring, star.
                float shade = 0.72f;
                // The face rises to 1.0 inside 0.82 of the radius, the ring lowers it to 0.8 and
                // the star to 0.88, while the rim stays at 0.72. As grey levels these are 255,
                // 204, 224 and 184.
                shade += (1.0f - 0.72f) * Coverage(r - radius * 0.82f);
                shade -= 0.2f * Coverage(std::abs(r - radius * 0.68f) - radius * 0.025f);
                shade -= 0.12f * Coverage(star(p));
                const auto grey = static_cast<std::uint8_t>(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255.0f));
                texture->SetTexel(x, y, glm::u8vec4(grey, grey, grey, static_cast<std::uint8_t>(std::lround(Coverage(r - radius) * 255.0f))));
            }
        return Sprite::FromTexture(texture);
    });
}

std::shared_ptr<Sprite> ProceduralSprites::Flag(const FlagDesign& design, int width, int height) {
    width = std::clamp(width, 2, 1024);
    height = std::clamp(height, 2, 1024);
    auto texture = Texture::Blank(width, height);
    // One white stripe stands in for an empty list, so stripes.size() - 1 below cannot wrap
    // around.
    const std::vector<glm::vec4> stripes = design.stripes.empty() ? std::vector<glm::vec4>{glm::vec4(1.0f)} : design.stripes;
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const float emblemRadius = size.y * 0.3f;
    const auto star = StarDistance(size * 0.5f, emblemRadius, emblemRadius * 0.45f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Stripes run from the top (y up in textures) or from the left.
            const float along = design.vertical ? p.x / size.x : 1.0f - p.y / size.y;
            // With three stripes and a height of 64, y = 63 gives 0.008 * 3, index 0, the top
            // stripe; y = 0 gives 2.98, index 2. The min keeps rounding from stepping past the
            // last stripe.
            const auto index = std::min(static_cast<std::size_t>(along * static_cast<float>(stripes.size())), stripes.size() - 1);
            glm::vec4 colour = stripes[index];
            float emblem = 0.0f;
            if (design.emblem == Emblem::Circle)
                emblem = Coverage(glm::length(p - size * 0.5f) - emblemRadius);
            else if (design.emblem == Emblem::Star)
                emblem = Coverage(star(p));
            // The emblem's alpha sets how far it covers the stripes, as the flag itself is written
            // opaque whatever alpha its colours have.
            colour = glm::mix(colour, design.emblemColor, emblem * design.emblemColor.a);
            const glm::u8vec4 c(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
            texture->SetTexel(x, y, glm::u8vec4(c.r, c.g, c.b, 255));
        }
    return Sprite::FromTexture(texture);
}

} // namespace Engine::UI
