/*
 * Draws small textures texel by texel and keeps them in function-local static caches. Each public
 * method looks in its cache first and draws only on a miss, so equal arguments give back the same
 * shared object, and a change made to it would show everywhere. The sprites are white with their
 * form in the alpha channel, which leaves the colour to the image that shows them; the gradient
 * carries its own colours.
 */
#include "ui/UISprites.h"

#include "engine/ui/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace Zibbet::UI {

namespace {

// Clamped before scaling, so values outside 0 to 1 saturate instead of wrapping; 0.5 becomes 128.
std::uint8_t Byte(float unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// Signed distance to a rounded box centred on the origin, negative inside. For half size 10 and
// radius 4, the point (10, 0) gives q = (4, -6) and 4 + 0 - 4 = 0, on the edge; the centre gives 0
// - 6 - 4 = -10.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The two edges must differ, as their difference is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

std::shared_ptr<Engine::UI::Sprite> UISprites::SoftShadow(int cornerRadius, int blur) {
    static std::map<std::pair<int, int>, std::shared_ptr<Engine::UI::Sprite>> cache;
    const int radius = std::clamp(cornerRadius, 1, 256);
    const int spread = std::clamp(blur, 1, 256);
    // A miss inserts an empty pointer, and the reference lets the assignment at the end fill that
    // same slot. The key holds the clamped values, so a request beyond a limit shares the sprite
    // of that limit.
    auto& sprite = cache[{radius, spread}];
    if (sprite)
        return sprite;
    // Radius 40 and blur 30 give 144 texels with borders of 71, leaving 2 in the middle for
    // slicing to stretch.
    const int size = (radius + spread) * 2 + 4;
    const glm::vec2 half(static_cast<float>(size) * 0.5f);
    const glm::vec2 shapeHalf = half - glm::vec2(static_cast<float>(spread));
    auto texture = Engine::Texture::Blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The fade starts half a blur inside the edge, so alpha is about 0.74 on the edge
            // itself and 0 one blur outside it.
            const float d = RoundedBoxDistance(p - half, shapeHalf, static_cast<float>(radius));
            // Full inside the shape, fading out over the blur width beyond its edge.
            const float alpha = 1.0f - SmoothStep(-static_cast<float>(spread) * 0.5f, static_cast<float>(spread), d);
            texture->SetTexel(x, y, glm::u8vec4(255, 255, 255, Byte(alpha)));
        }
    sprite = Engine::UI::Sprite::FromTexture(texture, glm::vec4(static_cast<float>(radius + spread + 1)));
    return sprite;
}

std::shared_ptr<Engine::UI::Sprite> UISprites::PlayMark(int size) {
    static std::map<int, std::shared_ptr<Engine::UI::Sprite>> cache;
    const int side = std::clamp(size, 8, 512);
    auto& sprite = cache[side];
    if (sprite)
        return sprite;
    const float s = static_cast<float>(side);
    const glm::vec2 a(s * 0.18f, s * 0.1f), b(s * 0.18f, s * 0.9f), c(s * 0.92f, s * 0.5f);
    const float rounding = s * 0.06f;
    auto texture = Engine::Texture::Blank(side, side);
    auto edge = [](glm::vec2 p, glm::vec2 from, glm::vec2 to) {
        const glm::vec2 along = glm::normalize(to - from);
        return along.x * (p.y - from.y) - along.y * (p.x - from.x); // > 0 on the left of from → to
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Inside when right of every edge going a → b → c → a (clockwise in y-up space).
            const float inside = std::min({-edge(p, a, b), -edge(p, b, c), -edge(p, c, a)});
            // The distance to the nearest edge, in texels, less an inset of 6 percent of the side
            // (5.76 at 96) that moves each edge inwards. The 0.5 centres a one-texel soft border
            // on the new edge.
            texture->SetTexel(x, y, glm::u8vec4(255, 255, 255, Byte(inside - rounding + 0.5f)));
        }
    sprite = Engine::UI::Sprite::FromTexture(texture);
    return sprite;
}

std::shared_ptr<Engine::UI::Sprite> UISprites::ShineStrip() {
    static std::shared_ptr<Engine::UI::Sprite> sprite;
    if (sprite)
        return sprite;
    constexpr int WIDTH = 96, HEIGHT = 192;
    auto texture = Engine::Texture::Blank(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / WIDTH, v = (static_cast<float>(y) + 0.5f) / HEIGHT;
            const float centre = 0.5f + (v - 0.5f) * 0.5f; // leaning right towards the top
            // The centre runs from about 0.25 at the bottom to 0.75 at the top and the fade ends
            // 0.2 away from it, so the band stays clear of the texture's sides.
            const float alpha = 1.0f - SmoothStep(0.08f, 0.2f, std::abs(u - centre));
            texture->SetTexel(x, y, glm::u8vec4(255, 255, 255, Byte(alpha)));
        }
    sprite = Engine::UI::Sprite::FromTexture(texture);
    return sprite;
}

std::shared_ptr<Engine::Texture> UISprites::VerticalGradient(const glm::vec4& top, const glm::vec4& bottom) {
    static std::map<std::tuple<float, float, float, float, float, float, float, float>,
                    std::shared_ptr<Engine::Texture>>
        cache;
    auto& texture = cache[{top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a}];
    if (texture)
        return texture;
    constexpr int HEIGHT = 128;
    // The colour varies only with height, so a single column is enough.
    texture = Engine::Texture::Blank(1, HEIGHT);
    // Dividing by 127 makes row 0 exactly the bottom colour and row 127 exactly the top one.
    for (int y = 0; y < HEIGHT; ++y) {
        // Texture rows count from the bottom (v up).
        const glm::vec4 colour = glm::mix(bottom, top, static_cast<float>(y) / static_cast<float>(HEIGHT - 1));
        texture->SetTexel(0, y, glm::u8vec4(Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(colour.a)));
    }
    return texture;
}

} // namespace Zibbet::UI
