#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace Engine::UI {

// A label: UTF-8 text laid out in its rectangle with FreeType glyphs. Characters the font lacks
// come from another installed font, or show as the font's missing-glyph box. Optional drop
// shadow and outline; best fit picks the largest size in [minSize, maxSize] that fits.
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font; // null: Font::Default()
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    bool shadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{2.0f, -2.0f};
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 2.0f;

    Text() { raycastTarget = false; } // labels let touches reach the control they sit on

    // The size the text needs on one line per paragraph (no wrapping), and its height when
    // wrapped to the current width.
    glm::vec2 preferredSize() const;
    float preferredHeight() const;
    float usedFontSize() const; // fontSize, or the best-fit size
    // The layout inside the current rectangle (metrics only, headless).
    const TextLayoutResult& layout();
    // Where a caret before character `index` (in code points) sits: x and the baseline, local space.
    glm::vec2 CaretPosition(std::size_t index);

protected:
    void PopulateMesh(UIMesh& mesh, const Rect& rect) override;
    bool ShapeChanged() const override { return !(CurrentShape() == m_built); }

private:
    struct Shape {
        std::string text;
        TextSettings settings;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        bool shadow = false;
        glm::vec4 shadowColor{0.0f};
        glm::vec2 shadowOffset{0.0f};
        bool outline = false;
        glm::vec4 outlineColor{0.0f};
        float outlineWidth = 0.0f;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;
    TextSettings Settings(const Rect& rect) const;
    void AddGlyphs(UIMesh& mesh, const TextLayoutResult& layout, const glm::vec2& offset, const glm::vec4& tint,
                   bool textPass) const;

    Shape m_built;
    Shape m_laidOutShape;
    Rect m_laidOutRect;
    bool m_hasLayout = false;
    TextLayoutResult m_layout;
};

} // namespace Engine::UI
