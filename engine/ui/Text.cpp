/*
 * Lays out a label twice over, for two separate uses. Queries go through layout(), which caches a
 * metrics-only result until the rectangle or a field gathered by CurrentShape differs. Drawing
 * goes through PopulateMesh, which makes its own rasterised layout and remembers the shape it
 * built, so that ShapeChanged can tell when the mesh is stale.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {

// A field missing here would go unnoticed by both the layout cache and ShapeChanged.
Text::Shape Text::CurrentShape() const {
    return {text,   {font, fontSize, alignment, wrap, lineSpacing}, bestFit, minSize, maxSize, shadow, shadowColor,
            shadowOffset, outline, outlineColor, outlineWidth};
}

TextSettings Text::Settings(const Rect& rect) const {
    TextSettings settings{font, fontSize, alignment, wrap, lineSpacing};
    if (bestFit)
        settings.fontSize = TextLayout::BestFitSize(Utf8::Decode(text), settings, rect.size, minSize, maxSize);
    return settings;
}

float Text::usedFontSize() const { return Settings(rectTransform().rect()).fontSize; }

glm::vec2 Text::preferredSize() const {
    TextSettings settings{font, fontSize, alignment, false, lineSpacing};
    return TextLayout::Measure(text, settings);
}

float Text::preferredHeight() const {
    const Rect rect = rectTransform().rect();
    return TextLayout::Measure(text, Settings(rect), wrap ? rect.width() : TextLayout::UNBOUNDED).y;
}

// The returned reference points at the cache, so a later call that finds a change overwrites what
// it refers to.
const TextLayoutResult& Text::layout() {
    const Rect rect = rectTransform().rect();
    const Shape shape = CurrentShape();
    if (!m_hasLayout || !(shape == m_laidOutShape) || rect != m_laidOutRect) {
        m_layout = TextLayout::Layout(Utf8::Decode(text), Settings(rect), rect);
        m_laidOutShape = shape;
        m_laidOutRect = rect;
        m_hasLayout = true;
    }
    return m_layout;
}

glm::vec2 Text::CaretPosition(std::size_t index) {
    const auto& carets = layout().caretPositions;
    if (carets.empty())
        return glm::vec2(0.0f);
    // There is one more caret than characters, so an index past the end lands after the last
    // character.
    return carets[std::min(index, carets.size() - 1)];
}

void Text::PopulateMesh(UIMesh& mesh, const Rect& rect) {
    m_built = CurrentShape();
    const TextLayoutResult drawn = TextLayout::Layout(Utf8::Decode(text), Settings(rect), rect, true);
    // The label's alpha scales the shadow's, so both fade together: 0.5 on a 0.5 shadow gives
    // 0.25.
    if (shadow)
        AddGlyphs(mesh, drawn, shadowOffset, shadowColor * glm::vec4(1.0f, 1.0f, 1.0f, color.a), false);
    if (outline) {
        const float w = outlineWidth;
        // Eight shifted copies make the outline. Shadow, outline and text are added in that order
        // so that the text ends up on top.
        const glm::vec2 around[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {w, w}, {-w, w}, {w, -w}, {-w, -w}};
        for (const glm::vec2& offset : around)
            AddGlyphs(mesh, drawn, offset, outlineColor * glm::vec4(1.0f, 1.0f, 1.0f, color.a), false);
    }
    AddGlyphs(mesh, drawn, glm::vec2(0.0f), color, true);
}

void Text::AddGlyphs(UIMesh& mesh, const TextLayoutResult& layout, const glm::vec2& offset, const glm::vec4& tint,
                     bool textPass) const {
    for (const auto& placed : layout.glyphs) {
        const Glyph& glyph = *placed.glyph;
        // Without an atlas there is nothing to draw, though the glyph's advance has already moved
        // the pen.
        if (!glyph.atlas)
            continue;
        mesh.UseTexture(glyph.atlas);
        const glm::vec2 low = placed.pen + offset + glyph.bitmapOffset * layout.glyphScale;
        const glm::vec2 high = low + glyph.bitmapSize * layout.glyphScale;
        // Colour glyphs keep their own colours in the text pass; shadows still darken them.
        const bool ownColours = glyph.colour && textPass;
        mesh.AddQuad(low, high, glyph.uv.min, glyph.uv.max(), ownColours ? glm::vec4(1.0f, 1.0f, 1.0f, tint.a) : tint);
    }
}

} // namespace Engine::UI
