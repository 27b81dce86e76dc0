#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

struct TextSettings {
    std::shared_ptr<Font> font; // null: Font::Default()
    float fontSize = 40.0f;     // canvas units from one line's ascender to descender, as in CSS
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // break lines at spaces (or inside a word longer than a line)
    float lineSpacing = 1.0f;   // multiplies the font's line height
    bool operator==(const TextSettings&) const = default;
};

// Where each character of a text goes inside a rectangle. Pure layout over FreeType metrics, so
// it works headless; glyph bitmaps are only made when asked for (drawing).
struct TextLayoutResult {
    struct PlacedGlyph {
        const Glyph* glyph;
        glm::vec2 pen;      // on the baseline, in the rectangle's space
        std::size_t index;  // of the character in the text
    };
    std::vector<PlacedGlyph> glyphs;
    std::vector<glm::vec2> caretPositions; // before each character, and after the last (baseline)
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f};   // of the laid-out block
    float lineHeight = 0.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    float glyphScale = 1.0f; // glyph pixels to canvas units
};

class TextLayout {
public:
    static constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

    static TextLayoutResult Layout(const std::u32string& text, const TextSettings& settings, const Rect& area,
                                   bool rasterize = false);
    // The size a text takes at most maxWidth wide (wrapping only when settings.wrap).
    static glm::vec2 Measure(const std::string& utf8, const TextSettings& settings, float maxWidth = UNBOUNDED);
    // The largest whole font size in [minSize, maxSize] whose text fits the area (minSize if none).
    static float BestFitSize(const std::u32string& text, TextSettings settings, const glm::vec2& area, int minSize,
                             int maxSize);
};

} // namespace Engine::UI
