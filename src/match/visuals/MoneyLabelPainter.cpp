/*
 * Turns an amount into text and that text into a pill-shaped bitmap, pixel by pixel on the CPU.
 * The pill goes down first, then the lettering twice: a shifted dark copy and a white one on top.
 * Each layer goes through the same blend over what is already there, so the drawing order decides
 * what stays visible. The font is looked up once and shared by later labels; without one the pill
 * comes back blank.
 */
#include "match/visuals/MoneyLabelPainter.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Zibbet {

namespace {

const glm::vec3 GOLD{1.0f, 0.80f, 0.22f};
const glm::vec3 GOLD_LIGHT{1.0f, 0.92f, 0.55f};
const glm::vec3 RIM{0.45f, 0.26f, 0.04f};
const glm::vec3 SHADOW{0.36f, 0.2f, 0.02f};

// The static runs its lookup on the first call only, so a failed search is not repeated and the
// warning appears once. The result may still be null if the default font is, which StampText
// checks.
const std::shared_ptr<Engine::UI::Font>& BoldFont() {
    static const std::shared_ptr<Engine::UI::Font> font = [] {
        const std::string file = Engine::UI::FontLibrary::FindFontFile("DejaVu Sans:bold");
        std::shared_ptr<Engine::UI::Font> bold = file.empty() ? nullptr : Engine::UI::Font::Load(file);
        if (!bold)
            Engine::Log::Warning("Money labels - no bold font; the plain one is used");
        return bold ? bold : Engine::UI::Font::Default();
    }();
    return font;
}

// Source-over blending with straight (not premultiplied) alpha, hence the division by the
// resulting alpha. Pixels outside the image are dropped, so callers may stamp past the edges.
void Blend(Engine::Bitmap& image, int x, int y, glm::vec3 colour, float alpha) {
    if (alpha <= 0.0f || x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    const glm::u8vec4 under = image.Pixel(x, y);
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    const float underAlpha = under.a / 255.0f;
    const float outAlpha = a + underAlpha * (1.0f - a);
    const glm::vec3 mixed = (colour * a + glm::vec3(under) / 255.0f * underAlpha * (1.0f - a)) / std::max(outAlpha, 1e-4f);
    const glm::vec3 bytes = glm::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f;
    image.SetPixel(x, y, {static_cast<std::uint8_t>(bytes.r), static_cast<std::uint8_t>(bytes.g),
                          static_cast<std::uint8_t>(bytes.b), static_cast<std::uint8_t>(outAlpha * 255.0f + 0.5f)});
}

// The pill: its rim, then the gold with a lighter upper half, edges smoothed over one pixel.
void PaintPill(Engine::Bitmap& image) {
    // At the height of 96 the radius is 47 and the rim 8.64 pixels, leaving one pixel around the
    // pill for the smoothed edge.
    const float radius = image.height * 0.5f - 1.0f;
    const float rim = image.height * 0.09f;
    const float left = radius + 1.0f, right = image.width - radius - 1.0f, middle = image.height * 0.5f;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance to the nearest point of the centre line between the two cap centres: zero
            // sideways along the straight part, so the ends come out round.
            const float dx = px < left ? px - left : px > right ? px - right : 0.0f;
            const float distance = std::sqrt(dx * dx + (py - middle) * (py - middle));
            const float outside = distance - radius;
            Blend(image, x, y, RIM, std::clamp(0.5f - outside, 0.0f, 1.0f));
            const float inner = distance - (radius - rim);
            const glm::vec3 fill = py < middle * 0.95f ? GOLD_LIGHT : GOLD;
            Blend(image, x, y, fill, std::clamp(0.5f - inner, 0.0f, 1.0f));
        }
}

// Stamps the text's coverage, centred, in a colour and offset; returns false without a font.
bool StampText(Engine::Bitmap& image, const std::string& text, int pixelSize, glm::vec3 colour, glm::ivec2 offset) {
    const auto& font = BoldFont();
    if (!font)
        return false;
    // The whole text is measured before drawing, because centring needs the total advance.
    float width = 0.0f;
    for (char c : text)
        width += font->GetGlyph(static_cast<unsigned char>(c), pixelSize, true).advance;
    float penX = (image.width - width) * 0.5f;
    // Digits stand about 0.73 of the size above the baseline: centre that box (rows from the top).
    const float baseline = image.height * 0.5f + pixelSize * 0.365f;
    for (char c : text) {
        const Engine::UI::Glyph& glyph = font->GetGlyph(static_cast<unsigned char>(c), pixelSize, true);
        // A glyph without an atlas paints nothing but still moves the pen.
        if (glyph.atlas) {
            const auto& atlas = *glyph.atlas;
            const int atlasX = static_cast<int>(std::lround(glyph.uv.min.x * atlas.width()));
            const int atlasY = static_cast<int>(std::lround(glyph.uv.min.y * atlas.height()));
            const int w = static_cast<int>(std::lround(glyph.uv.size.x * atlas.width()));
            const int h = static_cast<int>(std::lround(glyph.uv.size.y * atlas.height()));
            // Atlas rows run bottom-up; the glyph's bottom row sits bitmapOffset.y above the baseline.
            for (int row = 0; row < h; ++row)
                for (int column = 0; column < w; ++column) {
                    const float coverage = atlas.Texel(atlasX + column, atlasY + row).a / 255.0f;
                    const int x = static_cast<int>(penX + glyph.bitmapOffset.x) + column + offset.x;
                    const int y = static_cast<int>(baseline - glyph.bitmapOffset.y) - 1 - row + offset.y;
                    Blend(image, x, y, colour, coverage);
                }
        }
        penX += glyph.advance;
    }
    return true;
}

} // namespace

std::string MoneyLabelPainter::Text(float value) {
    char text[32];
    // Within 0.05 of a whole number one decimal could round to ".0": 2.96 gives "3" here instead
    // of "3.0", while 2.5 stays "2.5".
    if (std::abs(value - std::round(value)) < 0.05f)
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

Engine::Bitmap MoneyLabelPainter::Paint(const std::string& text) {
    const int pixelSize = static_cast<int>(HEIGHT * 0.62f);
    // One height for the round ends plus 36 pixels per character: "2.5" gives 96 + 3 * 36 = 204.
    const int width = HEIGHT + static_cast<int>(text.size()) * static_cast<int>(pixelSize * 0.62f);
    Engine::Bitmap image(width, HEIGHT);
    PaintPill(image);
    const int shadow = std::max(2, HEIGHT / 24);
    // The shadow, moved by (2, 4), must come before the white or it would cover it.
    if (StampText(image, text, pixelSize, SHADOW, {shadow / 2, shadow}))
        StampText(image, text, pixelSize, glm::vec3(1.0f), {0, 0});
    return image;
}

} // namespace Zibbet
