/*
 * Breaks text into lines and places each glyph and caret in a rectangle. Layout collects one
 * advance per character, has BreakLines cut the text by them, then aligns the block and walks each
 * line with a pen. Measure and BestFitSize run the same Layout and read its size, so measured and
 * drawn text break alike. Characters keep their index throughout, which ties glyphs and carets
 * back to the text.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

struct Line {
    std::size_t begin;
    std::size_t end; // one past the last character, the line break excluded
    float width;     // trailing spaces excluded
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
// Joiners and variation selectors shape emoji sequences; drawn alone they would be boxes.
bool IsInvisible(char32_t c) { return c == 0x200D || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF; }

// Greedy breaking: each line takes characters until one overflows, then is cut after its last
// space, or before the overflowing character if it has none. With advances of 10 and a limit of
// 40, "ab cd" overflows at d, so the lines are "ab " (width 20) and "cd".
std::vector<Line> BreakLines(const std::u32string& text, const std::vector<float>& advances, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    float width = 0.0f;
    std::size_t lastSpace = std::u32string::npos; // index of the last space on the current line
    auto trimmedWidth = [&](std::size_t from, std::size_t to) {
        while (to > from && IsSpace(text[to - 1]))
            --to;
        float w = 0.0f;
        for (std::size_t i = from; i < to; ++i)
            w += advances[i];
        return w;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            lines.push_back({begin, i, trimmedWidth(begin, i)});
            begin = i + 1, width = 0.0f, lastSpace = std::u32string::npos;
            continue;
        }
        // Spaces may hang past the edge instead of wrapping. The test against begin leaves at
        // least one character on a line, however narrow the area.
        const bool overflows = wrap && width + advances[i] > maxWidth && i > begin && !IsSpace(text[i]);
        if (overflows) {
            const std::size_t breakAt = lastSpace != std::u32string::npos ? lastSpace + 1 : i;
            lines.push_back({begin, breakAt, trimmedWidth(begin, breakAt)});
            begin = breakAt, lastSpace = std::u32string::npos;
            width = 0.0f;
            // The characters after the space move down to the new line, so their widths are
            // counted again.
            for (std::size_t k = begin; k < i; ++k)
                width += advances[k];
        }
        if (IsSpace(text[i]))
            lastSpace = i;
        width += advances[i];
    }
    // Pushed even when empty, so there is at least one line: empty text gives one, and a final
    // line break opens another.
    lines.push_back({begin, text.size(), trimmedWidth(begin, text.size())});
    return lines;
}

} // namespace

TextLayoutResult TextLayout::Layout(const std::u32string& text, const TextSettings& settings, const Rect& area,
                                    bool rasterize) {
    TextLayoutResult result;
    const std::shared_ptr<Font>& font = settings.font ? settings.font : Font::Default();
    if (!font || settings.fontSize <= 0.0f)
        return result;
    // Glyphs come in whole pixel sizes and the remainder becomes a scale: 17.4 uses size 17 scaled
    // by about 1.024. Sizes beyond the font's maximum are scaled up the same way.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(settings.fontSize)), 1, Font::MAX_PIXEL_SIZE);
    const float scale = settings.fontSize / static_cast<float>(pixelSize);
    result.glyphScale = scale;
    result.ascender = font->Ascender(pixelSize) * scale;
    result.descender = font->Descender(pixelSize) * scale;
    result.lineHeight = font->LineHeight(pixelSize) * scale * settings.lineSpacing;

    std::vector<const Glyph*> glyphs(text.size(), nullptr);
    std::vector<float> advances(text.size(), 0.0f);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipped characters keep a null glyph and zero advance, so the arrays still match the
        // text index for index.
        if (text[i] == U'\n' || IsInvisible(text[i]))
            continue;
        const char32_t c = text[i] == U'\t' ? U' ' : text[i];
        glyphs[i] = &font->GetGlyph(c, pixelSize, rasterize);
        advances[i] = glyphs[i]->advance * scale;
    }

    const auto lines = BreakLines(text, advances, settings.wrap, area.width());
    // Runs from the first line's ascender to the last line's descender, which is negative below
    // the baseline. Three lines of height 24 with ascender 16 and descender -4 take 48 + 16 + 4 =
    // 68.
    const float blockHeight = static_cast<float>(lines.size() - 1) * result.lineHeight + result.ascender - result.descender;
    float blockWidth = 0.0f;
    for (const Line& line : lines)
        blockWidth = std::max(blockWidth, line.width);
    result.size = {blockWidth, blockHeight};

    const float v = 1.0f - AlignmentFactors(settings.alignment).y; // room left above the block
    const float top = area.max().y - (v > 0.0f ? (area.height() - blockHeight) * v : 0.0f);
    const float h = AlignmentFactors(settings.alignment).x;
    result.caretPositions.assign(text.size() + 1, glm::vec2(0.0f));
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float baseline = top - result.ascender - static_cast<float>(l) * result.lineHeight;
        // With h at zero the product must be skipped: an unbounded width times zero is NaN.
        float pen = area.min.x + (h > 0.0f ? (area.width() - line.width) * h : 0.0f);
        result.lineWidths.push_back(line.width);
        // The last line runs one index past the text so that the caret after the final character
        // is set too.
        const std::size_t next = l + 1 < lines.size() ? lines[l + 1].begin : text.size() + 1;
        for (std::size_t i = line.begin; i < next && i <= text.size(); ++i) {
            result.caretPositions[i] = {pen, baseline};
            if (i >= line.end)
                continue; // the break itself, or characters a wrap moved to the next line
            if (glyphs[i])
                result.glyphs.push_back({glyphs[i], {pen, baseline}, i});
            pen += advances[i];
        }
    }
    return result;
}

glm::vec2 TextLayout::Measure(const std::string& utf8, const TextSettings& settings, float maxWidth) {
    const Rect area{glm::vec2(0.0f), glm::vec2(maxWidth, 0.0f)};
    TextSettings measured = settings;
    measured.alignment = TextAnchor::UpperLeft; // alignment never changes the size; keeps infinities out
    return Layout(Utf8::Decode(utf8), measured, area).size;
}

float TextLayout::BestFitSize(const std::u32string& text, TextSettings settings, const glm::vec2& area, int minSize,
                              int maxSize) {
    minSize = std::max(minSize, 1);
    maxSize = std::max(maxSize, minSize);
    settings.alignment = TextAnchor::UpperLeft;
    auto fits = [&](int size) {
        // Changes the local copy of the settings; each trial is a complete layout at that size.
        settings.fontSize = static_cast<float>(size);
        const glm::vec2 used = Layout(text, settings, {glm::vec2(0.0f), area}).size;
        return used.x <= area.x + 0.01f && used.y <= area.y + 0.01f;
    };
    int low = minSize;
    int high = maxSize;
    if (!fits(low))
        return static_cast<float>(minSize);
    while (low < high) { // low always fits
        // Rounding up keeps the search moving: with low 10 and high 11 it tries 11, whereas
        // rounding down would try 10 again without end. The search relies on smaller sizes fitting
        // whenever a larger one does.
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return static_cast<float>(low);
}

} // namespace Engine::UI
