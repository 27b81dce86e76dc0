/*
 * Paints an image with one panel per throw quality, showing the board's zones from above with heat
 * colours where bags came to rest. Write sets up the canvas and places panels and labels;
 * DrawPanel takes each pixel's base colour from ZoneAt and its weight from Density, then blends
 * them. GroundAt maps pixels to spawn-point coordinates and Density also maps the other way, so
 * the two must change together. Heat is relative to each panel's own peak, so equal colours in two
 * panels need not mean equal numbers of bags.
 */
#include "LandingHeatmap.h"

#include "match/ScoringZones.h"

#include "engine/render/Bitmap.h"
#include "engine/ui/Font.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

// The stretch of ground a panel shows, in spawn-point coordinates.
constexpr float VIEW_HALF_WIDTH = 4.0f;
constexpr float VIEW_NEAR = 9.5f;
constexpr float VIEW_FAR = 27.0f;
constexpr float PIXELS_PER_UNIT = 32.0f;
constexpr float SPLAT_RADIUS = 0.18f; // a resting bag spreads its weight this far
constexpr int PANEL_GAP = 8;
constexpr int HEADER_HEIGHT = 30; // the panel's name above it
constexpr int LABEL_PIXEL_SIZE = 17;

const glm::u8vec4 GROUND{28, 48, 30, 255};
const glm::u8vec4 GAP{12, 12, 14, 255};
const glm::u8vec4 OUTLINE{240, 240, 240, 255};
const glm::u8vec4 ZONE_LINE{150, 150, 150, 255};
// Deck shades per score: ground, board, band, hole.
const glm::u8vec4 ZONE_FILL[] = {GROUND, {92, 74, 52, 255}, {122, 98, 64, 255}, {10, 10, 10, 255}};

// With the constants above a panel is 2 * 4 * 32 = 256 pixels wide and (27 - 9.5) * 32 = 560 high.
int PanelWidth() { return static_cast<int>(2.0f * VIEW_HALF_WIDTH * PIXELS_PER_UNIT); }
int PanelHeight() { return static_cast<int>((VIEW_FAR - VIEW_NEAR) * PIXELS_PER_UNIT); }

// Pixel centre to ground (x, z); the far end is at the top.
glm::vec2 GroundAt(int px, int py) {
    // The half pixel moves from a pixel's corner to its centre: px 0 lies at 0.5 / 32 - 4, about
    // -3.98, and py 0 at about 26.98.
    return {(static_cast<float>(px) + 0.5f) / PIXELS_PER_UNIT - VIEW_HALF_WIDTH,
            VIEW_FAR - (static_cast<float>(py) + 0.5f) / PIXELS_PER_UNIT};
}

bool OnDeck(const BoardSurvey::Outline& deck, glm::vec2 p) {
    return p.x >= deck.min.x && p.x <= deck.max.x && p.y >= deck.min.y && p.y <= deck.max.y;
}

// The zones sit in the board's own frame: around its hole and at its scale.
int ZoneAt(const BoardSurvey& survey, glm::vec2 p) {
    // The deck test comes first, so PlateScore is asked only about points that lie on the deck.
    if (!OnDeck(survey.deck, p))
        return Zibbet::ScoringZones::OFF_BOARD;
    // Moving the hole to the origin and dividing by the scale lets one set of zone limits serve
    // all board sizes: at scale 1.5, a point 0.3 from the hole is judged as 0.2 from it.
    const glm::vec2 onBoard = (p - survey.hole) / survey.boardScale;
    return Zibbet::ScoringZones::PlateScore(onBoard.x, onBoard.y);
}

// Cool to hot: deep blue, magenta, orange, pale yellow.
glm::vec3 HeatColour(float t) {
    static const glm::vec3 stops[] = {{40, 40, 200}, {190, 40, 170}, {250, 130, 30}, {255, 250, 170}};
    t = std::clamp(t, 0.0f, 1.0f) * 3.0f;
    // Four stops make three stretches. For t = 0.5 the scaled value is 1.5, so i = 1 and the
    // colour is halfway from magenta to orange. At t = 1 the limit of 2 keeps i + 1 inside the
    // array and the mix gives the last stop.
    const int i = std::min(static_cast<int>(t), 2);
    return glm::mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

std::vector<float> Density(const std::vector<glm::vec2>& points) {
    const int w = PanelWidth(), h = PanelHeight();
    std::vector<float> density(static_cast<std::size_t>(w * h), 0.0f);
    // 0.18 * 32 = 5.76, rounded up to 6 pixels, so the square around a bag covers its whole splat.
    const int reach = static_cast<int>(std::ceil(SPLAT_RADIUS * PIXELS_PER_UNIT));
    for (const glm::vec2 p : points) {
        const int cx = static_cast<int>((p.x + VIEW_HALF_WIDTH) * PIXELS_PER_UNIT);
        const int cy = static_cast<int>((VIEW_FAR - p.y) * PIXELS_PER_UNIT);
        // The limits clip the square to the panel: a bag just outside the view still adds the part
        // that reaches in, and one farther away adds nothing.
        for (int y = std::max(cy - reach, 0); y <= std::min(cy + reach, h - 1); ++y)
            for (int x = std::max(cx - reach, 0); x <= std::min(cx + reach, w - 1); ++x) {
                const glm::vec2 d = GroundAt(x, y) - p;
                // The weight is 1 at the bag and falls to 0 at the radius; squaring softens the
                // rim. Halfway out it is (1 - 0.25) squared, about 0.56. Pixels in the square's
                // corners go negative here and are skipped.
                const float falloff = 1.0f - glm::dot(d, d) / (SPLAT_RADIUS * SPLAT_RADIUS);
                if (falloff > 0.0f)
                    density[static_cast<std::size_t>(y * w + x)] += falloff * falloff;
            }
    }
    return density;
}

// Text in the UI's font, its baseline at (x, baseline); nothing when no font is installed.
void DrawLabel(Engine::Bitmap& image, const std::string& text, int x, int baseline, glm::u8vec4 colour) {
    const auto& font = Engine::UI::Font::Default();
    if (!font)
        return;
    float pen = static_cast<float>(x);
    for (const char character : text) {
        // Each byte is taken as a whole character, so labels must be plain ASCII.
        const Engine::UI::Glyph& glyph = font->GetGlyph(static_cast<char32_t>(character), LABEL_PIXEL_SIZE, true);
        // A glyph without an atlas draws nothing but still moves the pen on.
        if (glyph.atlas) {
            const Engine::Texture& atlas = *glyph.atlas;
            // Rounding, not truncating, keeps a small float error in the uv from picking the
            // neighbouring texel.
            const int atlasX = static_cast<int>(std::lround(glyph.uv.min.x * static_cast<float>(atlas.width())));
            const int atlasY = static_cast<int>(std::lround(glyph.uv.min.y * static_cast<float>(atlas.height())));
            const int width = static_cast<int>(glyph.bitmapSize.x), height = static_cast<int>(glyph.bitmapSize.y);
            const int left = static_cast<int>(pen + glyph.bitmapOffset.x);
            // The offset gives the bitmap's bottom edge relative to the baseline, upwards, while
            // image rows count downwards: baseline 21, offset -4 and height 12 give top 13.
            const int top = baseline - static_cast<int>(glyph.bitmapOffset.y) - height;
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column) {
                    // Texels count from the bottom, as uv does.
                    const float coverage = atlas.Texel(atlasX + column, atlasY + height - 1 - row).a / 255.0f;
                    if (coverage <= 0.0f)
                        continue;
                    const glm::vec3 under(image.Pixel(left + column, top + row));
                    const glm::vec3 mixed = glm::mix(under, glm::vec3(colour), coverage);
                    image.SetPixel(left + column, top + row, glm::u8vec4(glm::u8vec3(mixed), 255));
                }
        }
        pen += glyph.advance;
    }
}

void DrawPanel(Engine::Bitmap& image, int left, const BoardSurvey& survey, const std::vector<glm::vec2>& points) {
    const BoardSurvey::Outline& deck = survey.deck;
    const int w = PanelWidth(), h = PanelHeight();
    const std::vector<float> density = Density(points);
    // The floor avoids dividing by zero for a quality with no resting bags, whose densities are
    // all 0.
    const float peak = std::max(1e-6f, *std::max_element(density.begin(), density.end()));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p = GroundAt(x, y);
            const int zone = ZoneAt(survey, p);
            // The zone serves directly as an index, so a further scoring zone would need its own
            // shade in ZONE_FILL.
            glm::u8vec4 colour = ZONE_FILL[zone];
            // Edges: the deck's outline bright, the lines between scoring zones dimmer.
            const bool deckEdge = OnDeck(deck, p) && (!OnDeck(deck, GroundAt(x + 1, y)) || !OnDeck(deck, GroundAt(x - 1, y)) ||
                                                      !OnDeck(deck, GroundAt(x, y + 1)) || !OnDeck(deck, GroundAt(x, y - 1)));
            // The outline takes precedence over zone lines. Zones are compared only with the right
            // and lower neighbours, which keeps those lines one pixel wide.
            if (deckEdge)
                colour = OUTLINE;
            else if (zone != ZoneAt(survey, GroundAt(x + 1, y)) || zone != ZoneAt(survey, GroundAt(x, y + 1)))
                colour = ZONE_LINE;
            const float d = density[static_cast<std::size_t>(y * w + x)];
            if (d > 0.0f) {
                // Square root: a few stray bags stay visible next to a crowded spot.
                const float t = std::sqrt(d / peak);
                // Even the faintest heat covers at least 35 percent of the ground colour. At a
                // quarter of the peak, t is 0.5 and alpha 0.675; at the peak the heat hides the
                // ground.
                const float alpha = 0.35f + 0.65f * t;
                const glm::vec3 blended = glm::mix(glm::vec3(colour), HeatColour(t), alpha);
                colour = glm::u8vec4(glm::u8vec3(glm::clamp(blended, 0.0f, 255.0f)), 255);
            }
            image.SetPixel(left + x, HEADER_HEIGHT + y, colour);
        }
}

} // namespace

std::filesystem::path LandingHeatmap::PathFor(const std::filesystem::path& path, const std::string& boardName) {
    std::filesystem::path named = path;
    const std::string extension = path.has_extension() ? path.extension().string() : std::string(".png");
    // Only the file name changes, the folder stays. A path without an extension gets .png, so
    // out/heat for the large board becomes out/heat-large.png.
    named.replace_filename(path.stem().string() + "-" + boardName + extension);
    return named;
}

bool LandingHeatmap::Write(const BoardSurvey& survey, const std::filesystem::path& path) {
    const int panels = static_cast<int>(survey.restPositions.size());
    // Gaps lie only between panels: four of them take 4 * 256 + 3 * 8 = 1048 pixels.
    const int width = panels * PanelWidth() + (panels - 1) * PANEL_GAP;
    Engine::Bitmap image(width, HEADER_HEIGHT + PanelHeight(), GAP);
    for (int q = 0; q < panels; ++q) {
        const auto quality = static_cast<std::size_t>(q);
        const int left = q * (PanelWidth() + PANEL_GAP);
        DrawPanel(image, left, survey, survey.restPositions[quality]);
        const std::string label = std::string(BoardSurvey::QUALITY_NAMES[quality]) + ", " + survey.boardName + " board";
        DrawLabel(image, label, left + 8, HEADER_HEIGHT - 9, OUTLINE);
    }
    return image.SavePng(path);
}
