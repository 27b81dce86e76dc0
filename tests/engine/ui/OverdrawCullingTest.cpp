/*
 * Checks the pass that removes hidden UI drawing from a finished frame. FrameBuilder assembles a
 * small frame quad by quad; OverdrawCulling::Apply then edits a copy in place and returns the
 * rectangles that opaque quads cover. The tests read the surviving indices, batches and colours,
 * which must keep their draw order, and use Area to measure what is left when a quad was cut into
 * pieces.
 */
#include "engine/ui/OverdrawCulling.h"

#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

const Rect SCREEN{glm::vec2(0.0f), glm::vec2(1000.0f, 2000.0f)};

// A frame built the way the UI builds one: quads in draw order, a batch per texture run.
struct FrameBuilder {
    UIFrame frame;

    // Appends one quad on top of those before it and returns the builder, so the order of the
    // chained calls is the draw order.
    FrameBuilder& Quad(glm::vec2 min, glm::vec2 max, glm::vec4 colour, std::shared_ptr<Texture> texture = Texture::White(),
                       glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f)) {
        UIMesh mesh;
        mesh.UseTexture(texture);
        mesh.AddQuad(min, max, uvMin, uvMax, colour);
        // Taken before the vertices are added, because a mesh numbers its own from 0. For the
        // second quad base is 4, and its indices 0 to 3 become 4 to 7.
        const auto base = static_cast<std::uint32_t>(frame.vertices.size());
        frame.vertices.insert(frame.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        // Only the last batch is compared. A texture that comes back after another one starts a
        // new batch, as joining the earlier one would change the draw order. The new batch begins
        // at the current end of the indices, so it must be added before they are.
        if (frame.batches.empty() || frame.batches.back().texture != texture)
            frame.batches.push_back({texture, frame.indices.size(), 0});
        for (std::uint32_t index : mesh.indices)
            frame.indices.push_back(base + index);
        frame.batches.back().indexCount += 6;
        return *this;
    }
};

// Adds up triangle areas by half the cross product. The absolute value makes winding irrelevant,
// and overlapping triangles count twice, so the sum equals the visible area only when nothing
// overlaps.
float Area(const UIFrame& frame) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < frame.indices.size(); i += 3) {
        const glm::vec2 a = frame.vertices[frame.indices[i]].position, b = frame.vertices[frame.indices[i + 1]].position,
                        c = frame.vertices[frame.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

glm::vec4 Grey(float alpha) { return {0.5f, 0.5f, 0.5f, alpha}; }

} // namespace

TEST(OverdrawCulling, DropsWhatCannotShowAndKeepsTheRestInOrder) {
    auto glyphs = Texture::Blank(64, 64); // partly transparent texels: never hides anything
    FrameBuilder built;
    built.Quad({100, 100}, {300, 300}, Grey(0.0f))                          // an invisible touch area
        .Quad({1200, 100}, {1300, 200}, Grey(1.0f))                        // off the screen
        .Quad({150, 150}, {250, 250}, Grey(1.0f), glyphs)                  // under the panel below
        .Quad({800, 800}, {900, 900}, Grey(0.5f), glyphs)                  // beside it: stays
        .Quad({50, 50}, {400, 400}, {1, 0, 0, 1})                          // an opaque panel
        .Quad({60, 60}, {90, 90}, Grey(1.0f), glyphs);                     // on top of it: stays
    UIFrame frame = built.frame;
    const std::vector<Rect> covered = OverdrawCulling::Apply(frame, SCREEN);

    // Three of six quads survive at six indices each. These two checks stop the test on failure,
    // since the lines below index into both lists.
    ASSERT_EQ(frame.indices.size(), 3u * 6u);
    ASSERT_EQ(frame.batches.size(), 3u) << "glyphs, the panel, glyphs";
    EXPECT_EQ(frame.batches[0].texture, glyphs);
    EXPECT_EQ(frame.vertices[frame.indices[0]].position, glm::vec2(800, 800));
    EXPECT_EQ(frame.batches[1].texture, Texture::White());
    // Quads start at indices 0, 6 and 12, so these look up the first corner of the second and
    // third survivor.
    EXPECT_EQ(frame.vertices[frame.indices[6]].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(frame.vertices[frame.indices[12]].position, glm::vec2(60, 60));
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_EQ(covered[0], Rect::FromMinMax({50, 50}, {400, 400}));
}

TEST(OverdrawCulling, OnlyFullyOpaqueTexelsDrawnAtTheirSizeOrLargerHide) {
    Bitmap pixels(256, 256, {255, 255, 255, 255});
    pixels.SetPixel(255, 0, {255, 255, 255, 254}); // one texel at the top right not quite opaque
    auto solid = std::make_shared<Texture>(pixels, TextureFilter::Linear, TextureWrap::Clamp, true);
    struct Case {
        const char* what;
        glm::vec2 uvMin, uvMax;
        glm::vec2 size; // on the screen
        float alpha;
        bool hides;
    };
    // Each later case changes one thing from the first: the UV range, the alpha or the size. Half
    // of 256 is 128 texels, so 400 pixels magnify them about three times, while 100 pixels shrink
    // them.
    const Case cases[] = {
        {"opaque texels, magnified", {0.0f, 0.0f}, {0.5f, 0.5f}, {400, 400}, 1.0f, true},
        {"a texel filtering reaches is not opaque", {0.5f, 0.5f}, {1.0f, 1.0f}, {400, 400}, 1.0f, false},
        {"a translucent colour", {0.0f, 0.0f}, {0.5f, 0.5f}, {400, 400}, 0.99f, false},
        {"drawn smaller than its texels: a mipmap level mixes in others", {0.0f, 0.0f}, {0.5f, 0.5f}, {100, 100}, 1.0f, false},
    };
    for (const Case& c : cases) {
        FrameBuilder built;
        const glm::vec2 low(100, 100);
        // The lower quad takes the middle half of the upper one: for size 400 it spans 200 to 400
        // inside 100 to 500. Only the upper quad's opacity can then decide whether it stays.
        built.Quad(low + c.size * 0.25f, low + c.size * 0.75f, Grey(1.0f), Texture::Blank(8, 8))
            .Quad(low, low + c.size, {1, 1, 1, c.alpha}, solid, c.uvMin, c.uvMax);
        UIFrame frame = built.frame;
        OverdrawCulling::Apply(frame, SCREEN);
        // Six indices mean that only the covering quad is left, twelve that both are.
        EXPECT_EQ(frame.indices.size(), c.hides ? 6u : 12u) << c.what;
    }
}

TEST(OverdrawCulling, AFlatDimmerKeepsOnlyWhatShowsAroundThePanels) {
    // A full-screen dimmer, then a sliced-looking panel made of two touching opaque halves.
    FrameBuilder built;
    // The dimmer is translucent, so it hides nothing itself, but it lies under the panel and can
    // be cut. The halves meet at y = 1000 without a gap.
    built.Quad({0, 0}, {1000, 2000}, {0, 0, 0, 0.6f})
        .Quad({100, 300}, {900, 1000}, {1, 1, 1, 1})
        .Quad({100, 1000}, {900, 1700}, {1, 1, 1, 1});
    UIFrame frame = built.frame;
    const std::vector<Rect> covered = OverdrawCulling::Apply(frame, SCREEN);

    ASSERT_EQ(covered.size(), 1u) << "touching halves hide as one";
    EXPECT_EQ(covered[0], Rect::FromMinMax({100, 300}, {900, 1700}));
    const float panel = 800.0f * 1400.0f;
    // The panel is 1,120,000 units and the dimmer around it must keep 2,000,000 - 1,120,000 =
    // 880,000. Together they make up the screen's area again.
    EXPECT_FLOAT_EQ(Area(frame), 1000.0f * 2000.0f - panel + panel) << "the dimmer's pieces tile what is left";
    // No piece of the dimmer reaches under the panel.
    for (std::size_t i = 0; i + 12 < frame.indices.size(); i += 6) {
        // The loop bound leaves out the last twelve indices, which are the panel's two halves, so
        // the bounds gathered here are those of a dimmer piece.
        glm::vec2 low(1e9f), high(-1e9f);
        for (int k = 0; k < 6; ++k) {
            low = glm::min(low, frame.vertices[frame.indices[i + k]].position);
            high = glm::max(high, frame.vertices[frame.indices[i + k]].position);
        }
        // Strict comparisons let a piece share an edge with the panel: one ending at x = 100
        // touches it but does not overlap.
        const bool overlaps = low.x < 900 && high.x > 100 && low.y < 1700 && high.y > 300;
        EXPECT_FALSE(overlaps) << "piece at " << low.x << "," << low.y;
        EXPECT_EQ(frame.vertices[frame.indices[i]].color, glm::vec4(0, 0, 0, 0.6f));
    }
}
