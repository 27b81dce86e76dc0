/*
 * Turns characters into glyphs, worked out once per character and pixel size and then kept.
 * GetGlyph decides whether this face or a fallback font supplies the character; LoadGlyph measures
 * it, and on the first request for pixels Rasterize draws it into a place that Pack finds on the
 * newest atlas page. The FreeType face carries one current size that these methods share, so
 * SelectSize has to run before metrics are read or a glyph is loaded.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Engine::UI {

namespace {
constexpr int ATLAS_PAGE_SIZE = 1024;
constexpr int PADDING = 2; // keeps neighbours out of the filtered edge of a glyph

// Sizes are forced into 1..256: 0 acts as 1, and metrics asked for at 400 are those of 256.
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, Font::MAX_PIXEL_SIZE); }
} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library library = FontLibrary::freeType();
    FT_Face face = nullptr;
    if (!library || path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        Log::Warning("UI - could not read font '" + path + "'");
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // The Font takes over the face and closes it in its destructor.
    return std::shared_ptr<Font>(new Font(face, path));
}

const std::shared_ptr<Font>& Font::Default() {
    // Runs on the first call only, so a missing font is logged once and the null result is kept.
    static const std::shared_ptr<Font> font = [] {
        const std::string file = FontLibrary::FindFontFile("DejaVu Sans");
        if (file.empty())
            Log::Error("UI - no font file found for DejaVu Sans; text will not show");
        return file.empty() ? nullptr : Load(file);
    }();
    return font;
}

Font::~Font() { FT_Done_Face(m_face); }

bool Font::HasCharacter(char32_t codepoint) const { return FT_Get_Char_Index(m_face, codepoint) != 0; }
bool Font::hasColour() const { return FT_HAS_COLOR(m_face); }

// Makes the size current on the face and returns the factor from the face's pixels to the
// requested ones: 1 for outlines, and 32 / 128 = 0.25 for a fixed 128-pixel strike asked for at
// 32.
float Font::SelectSize(int pixelSize) const {
    pixelSize = ClampSize(pixelSize);
    if (FT_IS_SCALABLE(m_face) || m_face->num_fixed_sizes <= 0) {
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
        return 1.0f;
    }
    // Bitmap fonts (colour emoji) come in fixed sizes: take the nearest and scale it.
    int best = 0;
    for (int i = 1; i < m_face->num_fixed_sizes; ++i)
        if (std::abs(m_face->available_sizes[i].y_ppem / 64 - pixelSize) <
            std::abs(m_face->available_sizes[best].y_ppem / 64 - pixelSize))
            best = i;
    FT_Select_Size(m_face, best);
    const float strike = static_cast<float>(m_face->available_sizes[best].y_ppem) / 64.0f;
    return strike > 0.0f ? static_cast<float>(pixelSize) / strike : 1.0f;
}

float Font::Ascender(int pixelSize) const {
    const float scale = SelectSize(pixelSize);
    // FreeType gives these metrics in 1/64 pixel: 1216 means 19 pixels.
    return static_cast<float>(m_face->size->metrics.ascender) / 64.0f * scale;
}

float Font::Descender(int pixelSize) const {
    const float scale = SelectSize(pixelSize);
    return static_cast<float>(m_face->size->metrics.descender) / 64.0f * scale;
}

float Font::LineHeight(int pixelSize) const {
    const float scale = SelectSize(pixelSize);
    return static_cast<float>(m_face->size->metrics.height) / 64.0f * scale;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, bool rasterize) {
    pixelSize = ClampSize(pixelSize);
    auto [it, inserted] = m_glyphs.try_emplace(Key{codepoint, pixelSize});
    Entry& entry = it->second;
    if (inserted) {
        entry.index = FT_Get_Char_Index(m_face, codepoint);
        const auto& emoji = FontLibrary::ColourEmoji();
        // Pictographs prefer the emoji font even if this face has them; other characters leave
        // only when the face has no glyph, and space and control characters stay. Comparing with
        // this keeps a font from falling back to itself.
        if (FontLibrary::IsPictograph(codepoint) && emoji && emoji.get() != this && emoji->HasCharacter(codepoint))
            entry.fallback = emoji;
        else if (entry.index == 0 && codepoint > U' ')
            if (auto fallback = FontLibrary::FallbackFor(codepoint); fallback && fallback.get() != this)
                entry.fallback = fallback;
        // Without a fallback, index 0 is the face's own "missing glyph" box.
        entry.glyph = entry.fallback ? entry.fallback->GetGlyph(codepoint, pixelSize, false)
                                     : LoadGlyph(entry.index, pixelSize);
    }
    if (rasterize && !entry.rasterized) {
        // Set before the attempt, so a glyph that is blank, unsupported or too large for a page is
        // not tried again on every call; it keeps its advance and a null atlas.
        entry.rasterized = true;
        if (entry.fallback)
            entry.glyph = entry.fallback->GetGlyph(codepoint, pixelSize, true);
        else
            Rasterize(entry.index, pixelSize, entry.glyph);
    }
    return entry.glyph;
}

Glyph Font::LoadGlyph(unsigned glyphIndex, int pixelSize) {
    Glyph glyph;
    const float scale = SelectSize(pixelSize);
    if (FT_Load_Glyph(m_face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_COLOR) != 0)
        return glyph;
    const FT_GlyphSlot slot = m_face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f * scale;
    return glyph;
}

void Font::Rasterize(unsigned glyphIndex, int pixelSize, Glyph& glyph) {
    const float scale = SelectSize(pixelSize);
    if (FT_Load_Glyph(m_face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_COLOR) != 0)
        return;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const bool colour = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    if (width == 0 || rows == 0 || (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && !colour))
        return; // blank (a space) or a format we do not draw
    glm::ivec2 at;
    if (!Pack(width, rows, at))
        return;
    Texture& page = *m_pages.back();
    // FreeType rows run top-down; textures here run bottom-up.
    for (int row = 0; row < rows; ++row) {
        const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
        // With 10 rows at y 5, the top row is written to 5 + 10 - 1 = 14.
        const int y = at.y + rows - 1 - row;
        if (!colour) {
            page.WriteAlpha(at.x, y, width, 1, line, bitmap.pitch);
            continue;
        }
        for (int x = 0; x < width; ++x) { // premultiplied BGRA to straight RGBA
            const unsigned char* p = line + x * 4;
            const int a = p[3];
            // A channel of 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0 gives 0 instead
            // of a division by zero.
            auto straight = [a](int c) { return static_cast<std::uint8_t>(a ? std::min(255, c * 255 / a) : 0); };
            page.SetTexel(at.x + x, y, glm::u8vec4(straight(p[2]), straight(p[1]), straight(p[0]), static_cast<std::uint8_t>(a)));
        }
    }
    glyph.atlas = m_pages.back();
    glyph.colour = colour;
    // bitmap_top is the top edge's height above the baseline: 20 with 26 rows puts the bottom at
    // -6. Offset and size are scaled to the requested size, while uv covers the unscaled texels.
    glyph.bitmapOffset = glm::vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - rows)) * scale;
    glyph.bitmapSize = glm::vec2(static_cast<float>(width), static_cast<float>(rows)) * scale;
    const glm::vec2 pageSize(static_cast<float>(ATLAS_PAGE_SIZE));
    glyph.uv = {glm::vec2(at) / pageSize, glm::vec2(static_cast<float>(width), static_cast<float>(rows)) / pageSize};
}

bool Font::Pack(int width, int height, glm::ivec2& at) {
    if (width + PADDING > ATLAS_PAGE_SIZE || height + PADDING > ATLAS_PAGE_SIZE)
        return false;
    // At x 1000 a glyph 30 wide would need 1032 of 1024, so a new shelf starts above the tallest
    // glyph of this one.
    if (m_pages.empty() || m_shelfCursor.x + width + PADDING > ATLAS_PAGE_SIZE) {
        m_shelfCursor = {0, m_shelfCursor.y + m_shelfHeight};
        m_shelfHeight = 0;
    }
    // Checked for every glyph, since a tall one may not fit on a shelf that held shorter ones.
    if (m_pages.empty() || m_shelfCursor.y + height + PADDING > ATLAS_PAGE_SIZE) {
        m_pages.push_back(Texture::Blank(ATLAS_PAGE_SIZE, ATLAS_PAGE_SIZE));
        m_shelfCursor = {0, 0};
        m_shelfHeight = 0;
    }
    // Half the padding goes on each side, so neighbouring glyphs end up two texels apart.
    at = m_shelfCursor + glm::ivec2(PADDING / 2);
    m_shelfCursor.x += width + PADDING;
    m_shelfHeight = std::max(m_shelfHeight, height + PADDING);
    return true;
}

} // namespace Engine::UI
