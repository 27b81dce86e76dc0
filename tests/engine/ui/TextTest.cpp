/*
 * Checks text from decoding bytes through measuring, wrapping and aligning to the quads a label
 * submits for drawing. Most expectations are relations between measurements, such as twice the
 * text giving twice the width, because exact glyph sizes depend on the installed font. The
 * measuring tests call the layout functions directly and need no scene. The label test at the end
 * builds a canvas and inspects the frame made for it.
 */
#include "UITestScene.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

TextSettings Size(float fontSize, TextAnchor alignment = TextAnchor::UpperLeft) {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.alignment = alignment;
    return settings;
}

} // namespace

TEST(TextMeasure, WidthsAddUpAndSizesScale) {
    // Stops the test here when there is no default font, since the measurements below would mean
    // nothing.
    ASSERT_NE(Font::Default(), nullptr) << "fontconfig finds DejaVu Sans";
    const glm::vec2 one = TextLayout::Measure("Cornhole", Size(40));
    const glm::vec2 two = TextLayout::Measure("CornholeCornhole", Size(40));
    EXPECT_GT(one.x, 100.0f);
    EXPECT_LT(one.x, 250.0f);
    // Holds only if the join between the two words adds no spacing of its own.
    EXPECT_NEAR(two.x, 2.0f * one.x, 0.01f);
    EXPECT_FLOAT_EQ(two.y, one.y) << "one line either way";
    const glm::vec2 big = TextLayout::Measure("Cornhole", Size(80));
    EXPECT_NEAR(big.x / one.x, 2.0f, 0.1f);
    EXPECT_NEAR(big.y / one.y, 2.0f, 0.1f);
    EXPECT_NEAR(TextLayout::Measure("Cornhole ", Size(40)).x, one.x, 0.01f) << "trailing spaces take no width";
    const glm::vec2 huge = TextLayout::Measure("Cornhole", Size(512));
    EXPECT_NEAR(huge.x / big.x, 512.0f / 80.0f, 0.5f) << "past the largest glyph size, text still scales";
}

TEST(TextMeasure, LinesBreakAtNewlinesAndWrapAtSpaces) {
    const TextSettings settings = Size(40);
    const TextLayoutResult oneLine = TextLayout::Layout(U"YOUR TURN", settings, {{0, 0}, {1000, 100}});
    const float lineHeight = oneLine.lineHeight;
    // A block of n lines is this height plus n - 1 times the line height, which the checks below
    // use for two and three lines.
    const float singleHeight = oneLine.size.y;
    EXPECT_FLOAT_EQ(TextLayout::Measure("YOUR\nTURN", settings).y, singleHeight + lineHeight);

    const float wordWidth = TextLayout::Measure("YOUR", settings).x;
    // One and a half words of room fits any single word here but no two together, hence three
    // lines.
    const TextLayoutResult wrapped = TextLayout::Layout(U"YOUR TURN NOW", settings, {{0, 0}, {wordWidth * 1.5f, 300}});
    EXPECT_EQ(wrapped.lineWidths.size(), 3u);
    EXPECT_FLOAT_EQ(wrapped.size.y, singleHeight + 2.0f * lineHeight);
    EXPECT_LE(wrapped.size.x, wordWidth * 1.5f);

    TextSettings noWrap = settings;
    noWrap.wrap = false;
    // The same text in an even narrower area stays on one line, so here the width limit is
    // ignored.
    EXPECT_EQ(TextLayout::Layout(U"YOUR TURN NOW", noWrap, {{0, 0}, {wordWidth, 300}}).lineWidths.size(), 1u);
    const TextLayoutResult longWord = TextLayout::Layout(U"AAAAAAAAAAAA", settings, {{0, 0}, {wordWidth, 300}});
    EXPECT_GT(longWord.lineWidths.size(), 1u) << "a word longer than the line breaks inside";
    for (float width : longWord.lineWidths)
        EXPECT_LE(width, wordWidth + 0.01f);
}

TEST(TextMeasure, AlignmentPlacesTheBlockInsideTheArea) {
    const Rect area{{0, 0}, {1000, 400}};
    const float width = TextLayout::Measure("RINGER +3", Size(40)).x;
    struct Case {
        TextAnchor anchor;
        float left;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0.0f},
                          {TextAnchor::MiddleCenter, (1000.0f - width) / 2.0f},
                          {TextAnchor::LowerRight, 1000.0f - width}};
    for (const Case& c : cases) {
        const TextLayoutResult layout = TextLayout::Layout(U"RINGER +3", Size(40, c.anchor), area);
        // There is a caret before the first character and one after the last, so the first and
        // last carets mark the two ends of the line.
        EXPECT_NEAR(layout.caretPositions.front().x, c.left, 0.01f);
        EXPECT_NEAR(layout.caretPositions.back().x, c.left + width, 0.01f);
    }
    const TextLayoutResult top = TextLayout::Layout(U"A", Size(40, TextAnchor::UpperLeft), area);
    const TextLayoutResult bottom = TextLayout::Layout(U"A", Size(40, TextAnchor::LowerLeft), area);
    // Carets sit on the baseline. It lies one ascender below the area's top at 400, and for bottom
    // alignment it lies above 0 by the descender, which is negative.
    EXPECT_NEAR(top.caretPositions[0].y, 400.0f - top.ascender, 0.01f);
    EXPECT_NEAR(bottom.caretPositions[0].y, -bottom.descender, 0.01f);
}

TEST(TextMeasure, MissingCharactersAndBrokenUtf8StillShowSomething) {
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(Utf8::Decode("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAF"), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F3AF}));
    // The lead byte C3 lacks its continuation, so it alone is replaced and the bracket after it
    // survives. FF can't occur in UTF-8 at all.
    EXPECT_EQ(Utf8::Decode("a\xC3(b\xFF"), (std::u32string{U'a', Utf8::REPLACEMENT, U'(', U'b', Utf8::REPLACEMENT}));
    // These three bytes would encode U+D800. They give one replacement together, not one per byte.
    EXPECT_EQ(Utf8::Decode("\xED\xA0\x80"), std::u32string{Utf8::REPLACEMENT}) << "surrogates are not characters";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("Zoë ★")), "Zoë ★");

    // A character no installed font has draws the font's missing-glyph box.
    const TextLayoutResult missing = TextLayout::Layout(U"\U0010FFFD", Size(40), {{0, 0}, {500, 100}}, true);
    ASSERT_EQ(missing.glyphs.size(), 1u);
    EXPECT_GT(missing.glyphs[0].glyph->advance, 0.0f);
    EXPECT_NE(missing.glyphs[0].glyph->atlas, nullptr);
    // Both bytes decode to replacement characters, which must still take up room.
    EXPECT_GT(TextLayout::Measure("\xFF\xFE", Size(40)).x, 0.0f);
}

TEST(TextMeasure, EmojiComeInColourFromTheEmojiFont) {
    const TextLayoutResult layout = TextLayout::Layout(U"A\U0001F600", Size(80), {{0, 0}, {500, 200}}, true);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    const Glyph& emoji = *layout.glyphs[1].glyph;
    // The checks below describe a colour bitmap, so the test ends here if another kind of glyph
    // was chosen.
    ASSERT_TRUE(emoji.colour) << "fontconfig finds the colour emoji font for a character DejaVu lacks";
    EXPECT_NEAR(emoji.bitmapSize.y, 80.0f, 20.0f) << "the fixed-size bitmap is scaled to the text";
    EXPECT_GT(emoji.advance, 60.0f);
    EXPECT_FALSE(layout.glyphs[0].glyph->colour);

    // A variation selector or joiner shapes a sequence; alone it draws nothing and takes no room.
    const TextLayoutResult heart = TextLayout::Layout(U"\u2764\uFE0F\u200D", Size(80), {{0, 0}, {500, 200}}, true);
    EXPECT_EQ(heart.glyphs.size(), 1u);
    // Three code points make four carets. Caret 1 follows the heart and caret 3 follows the
    // joiner, so equal positions mean the last two took no width.
    EXPECT_FLOAT_EQ(heart.caretPositions[1].x, heart.caretPositions[3].x);
}

TEST(TextMeasure, BestFitFindsTheLargestSizeThatFits) {
    const std::u32string text = U"CONGRATULATIONS YOU WON";
    const glm::vec2 area{400, 120};
    const float size = TextLayout::BestFitSize(text, Size(40), area, 10, 120);
    EXPECT_GT(size, 10.0f);
    EXPECT_LT(size, 120.0f);
    // Lays the text out in the same area the search used, so wrapping counts in the same way.
    auto used = [&](float s) { return TextLayout::Layout(text, Size(s), {{0, 0}, area}).size; };
    EXPECT_LE(used(size).x, area.x);
    EXPECT_LE(used(size).y, area.y);
    const glm::vec2 bigger = used(size + 1.0f);
    // The found size fits and one unit more doesn't, which pins the result to within one unit of
    // the largest.
    EXPECT_TRUE(bigger.x > area.x || bigger.y > area.y);
    EXPECT_FLOAT_EQ(TextLayout::BestFitSize(text, Size(40), {5, 5}, 10, 120), 10.0f) << "nothing fits: the minimum";
}

class TextLabelTest : public UITestScene {};

TEST_F(TextLabelTest, LabelsDrawGlyphsInsideTheirRectangle) {
    Canvas& canvas = MakeCanvas();
    auto& object = GameObject::Create("level", &canvas.transform());
    Place(object, glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {600, 200});
    Text& label = object.AddComponent<Text>();
    label.text = "LEVEL 12";
    label.fontSize = 80;
    label.alignment = TextAnchor::MiddleCenter;

    const UIFrame plain = ui.BuildFrame();
    // "LEVEL 12" has eight characters, but the space makes no quad. Each quad is two triangles, so
    // six indices.
    EXPECT_EQ(plain.indices.size(), 7u * 6u) << "one quad per visible character";
    const Rect bounds = label.rectTransform().screenBounds();
    for (const UIVertex& vertex : plain.vertices)
        EXPECT_TRUE(bounds.Contains(vertex.position));
    const Texture& atlas = *plain.batches.front().texture;
    int inked = 0;
    // Starts at the fourth byte and steps by four to read only alpha, counting texels that are
    // more than half covered.
    for (std::size_t i = 3; i < atlas.bitmap().rgba.size(); i += 4)
        inked += atlas.bitmap().rgba[i] > 128;
    EXPECT_GT(inked, 500) << "glyph bitmaps were rasterized";

    label.shadow = true;
    label.outline = true;
    // One shadow, eight outline copies and the text make ten passes over the seven quads, 420
    // indices in all.
    EXPECT_EQ(ui.BuildFrame().indices.size(), 7u * 6u * 10u) << "shadow, eight outline copies and the text";
    EXPECT_EQ(ui.BuildFrame().vertices.front().color, label.shadowColor) << "the shadow is drawn first, below";

    label.bestFit = true;
    label.minSize = 10;
    label.maxSize = 300;
    label.text = "LEVEL 12 OF 300";
    EXPECT_LT(label.usedFontSize(), 300.0f);
    EXPECT_LE(label.layout().size.x, 600.0f);
    // The preferred size still follows fontSize, 80 here, even though best fit has chosen a
    // smaller size for drawing.
    EXPECT_GT(label.preferredSize().x, 600.0f) << "at its own size the text would not fit";
}
