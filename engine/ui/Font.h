#pragma once

#include "engine/ui/Rect.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace Engine::UI {

// One glyph of a font at one pixel size: metrics for layout (always) and, once rasterized, its
// place in the font's glyph atlas.
struct Glyph {
    float advance = 0.0f;
    glm::vec2 bitmapOffset{0.0f}; // from the pen on the baseline to the bitmap's bottom-left
    glm::vec2 bitmapSize{0.0f};
    std::shared_ptr<Texture> atlas; // null until rasterized, or for blank glyphs
    Rect uv;
    bool colour = false; // a colour bitmap (emoji): drawn as it is, not in the text's colour
};

// A FreeType face with its glyph cache and atlas pages. Works headless: rasterizing only writes
// CPU textures. Characters the face lacks come from a fallback font that has them (found by
// FontFiles, colour emoji included where there is one), and failing that from the face's own
// "missing glyph" box.
class Font {
public:
    static constexpr int MAX_PIXEL_SIZE = 256; // larger text draws scaled-up glyphs of this size

    // The font at path, or null (with a log line) when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The UI's standard font: DejaVu Sans as FontFiles finds it, null if there is none.
    static const std::shared_ptr<Font>& Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return m_path; }
    bool HasCharacter(char32_t codepoint) const;
    bool hasColour() const; // colour glyphs (an emoji font)
    float Ascender(int pixelSize) const;
    float Descender(int pixelSize) const; // negative: below the baseline
    float LineHeight(int pixelSize) const;

    // The glyph for a character, falling back as described above. Pointers stay valid as long
    // as the font lives.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool rasterize);

private:
    explicit Font(FT_Face face, std::string path) : m_face(face), m_path(std::move(path)) {}
    struct Key {
        char32_t codepoint;
        int pixelSize;
        auto operator<=>(const Key&) const = default;
    };
    float SelectSize(int pixelSize) const; // returns the scale of fixed-size bitmaps
    Glyph LoadGlyph(unsigned glyphIndex, int pixelSize);
    void Rasterize(unsigned glyphIndex, int pixelSize, Glyph& glyph);
    bool Pack(int width, int height, glm::ivec2& at);

    struct Entry {
        Glyph glyph;
        std::shared_ptr<Font> fallback; // set when this face lacks the character
        unsigned index = 0;
        bool rasterized = false;
    };

    FT_Face m_face;
    std::string m_path;
    std::map<Key, Entry> m_glyphs; // map nodes never move, so handed-out glyphs stay valid
    std::vector<std::shared_ptr<Texture>> m_pages;
    glm::ivec2 m_shelfCursor{0};
    int m_shelfHeight = 0;
};

} // namespace Engine::UI
