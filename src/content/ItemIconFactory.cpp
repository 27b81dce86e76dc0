#include "content/ItemIconFactory.h"

#include "engine/ui/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace Zibbet {

namespace {

using Distance = std::function<float(glm::vec2)>; // signed distance in pixels, negative inside

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Star(glm::vec2 p, glm::vec2 centre, float outer, float inner) {
    // Five points: distance to the polygon through alternating outer and inner corners.
    const glm::vec2 d = p - centre;
    const float angle = std::atan2(d.x, d.y);
    const float sector = 6.2831853f / 10.0f;
    const float local = std::fmod(std::fabs(angle) + sector, 2.0f * sector) - sector;
    const float t = std::fabs(local) / sector;
    return glm::length(d) - (outer + (inner - outer) * t);
}

// Paints layers from back to front with anti-aliased edges.
class IconPainter {
public:
    explicit IconPainter(int size) : m_size(size), m_pixels(static_cast<std::size_t>(size * size), glm::vec4(0.0f)) {}

    void Layer(const Distance& shape, glm::vec4 top, glm::vec4 bottom) {
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                if (coverage <= 0.0f)
                    continue;
                const glm::vec4 colour = glm::mix(bottom, top, p.y / static_cast<float>(m_size));
                glm::vec4& pixel = m_pixels[static_cast<std::size_t>(y * m_size + x)];
                const float alpha = colour.a * coverage;
                pixel = glm::vec4(glm::vec3(colour) * alpha + glm::vec3(pixel) * (1.0f - alpha),
                                  alpha + pixel.a * (1.0f - alpha));
            }
    }
    void Layer(const Distance& shape, glm::vec4 colour) { Layer(shape, colour, colour); }

    Engine::Bitmap Picture() const { // rows from the top
        Engine::Bitmap picture(m_size, m_size);
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                const glm::vec4 p = m_pixels[static_cast<std::size_t>(y * m_size + x)];
                const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
                auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                picture.SetPixel(x, m_size - 1 - y, glm::u8vec4(byte(straight.r), byte(straight.g), byte(straight.b), byte(p.a)));
            }
        return picture;
    }

private:
    int m_size;
    std::vector<glm::vec4> m_pixels; // premultiplied, y up
};

glm::vec4 Lighter(glm::vec4 colour, float amount) { return glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), amount), colour.a); }
glm::vec4 Darker(glm::vec4 colour, float amount) { return glm::vec4(glm::vec3(colour) * (1.0f - amount), colour.a); }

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
        paint.Layer([=](glm::vec2 p) {
            return std::max(Circle(p, c + glm::vec2(0, s * 0.17f), s * 0.16f), -(p.y - (c.y + s * 0.2f)));
        }, hat);
        break;
    }
    case UnlockableContentType::FX:
        paint.Layer([=](glm::vec2 p) { return Star(p, c, s * 0.36f, s * 0.16f); }, Lighter(primary, 0.2f), primary);
        paint.Layer([=](glm::vec2 p) { return Circle(p, c, s * 0.1f); }, Lighter(secondary, 0.3f));
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 spark = c + glm::vec2(std::cos(1.1f + 2.1f * static_cast<float>(i)), std::sin(1.1f + 2.1f * static_cast<float>(i))) * s * 0.38f;
            paint.Layer([=](glm::vec2 p) { return Circle(p, spark, s * 0.035f); }, accent);
        }
        break;
    case UnlockableContentType::BAG:
    default:
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c + glm::vec2(s * 0.03f, -s * 0.05f), {s * 0.3f, s * 0.24f}, s * 0.12f); }, shadow);
        paint.Layer([=](glm::vec2 p) { return RoundedBox(p, c, {s * 0.3f, s * 0.24f}, s * 0.12f); }, Lighter(primary, 0.2f), Darker(primary, 0.15f));
        paint.Layer([=](glm::vec2 p) {
            return std::max(RoundedBox(p, c, {s * 0.3f, s * 0.24f}, s * 0.12f), std::fabs(p.y - c.y) - s * 0.05f);
        }, secondary);
        break;
    }
}

} // namespace

std::shared_ptr<Engine::UI::Sprite> ItemIconFactory::Icon(const UnlockableContentScriptable& item, int size) {
    static std::map<std::string, std::shared_ptr<Engine::UI::Sprite>> cache;
    const int pixels = std::clamp(size, 16, 512);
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
