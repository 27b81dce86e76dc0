/*
 * Checks the geometry UI images generate (linear and radial fills, sliced panels, aspect-kept
 * quads, raw UV rectangles) and sample pixels of the procedurally painted sprites. The fixture
 * puts one 200 by 200 image on a canvas; a test changes its properties and asks for mesh() again,
 * so settings carry over from one check to the next inside a test. Positions are compared in the
 * image's own space with the origin at its centre, except where a whole frame is built and screen
 * positions are expected.
 */
#include "UITestScene.h"

#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RawImage.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

using namespace Engine;
using namespace Engine::UI;

namespace {
// The tolerance applies to x and y separately. A failure is reported at these lines and not at the
// caller's, so the text passed in has to tell which case went wrong.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
} // namespace

class ImageMeshTest : public UITestScene {
protected:
    Image* image = nullptr;
    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        image = &MakeBox("gauge", canvas.gameObject(), {}, {200, 200});
    }
    // Starts from a value far above real coordinates so that the first vertex replaces it. A mesh
    // without vertices would give back 1e9. Vertices count here whether or not an index uses them.
    glm::vec2 MeshMin() const {
        glm::vec2 low(1e9f);
        for (const auto& vertex : image->mesh().vertices)
            low = glm::min(low, vertex.position);
        return low;
    }
    // Starts far below zero, not at zero, so that a shape lying wholly in negative coordinates
    // still gives its true upper corner.
    glm::vec2 MeshMax() const {
        glm::vec2 high(-1e9f);
        for (const auto& vertex : image->mesh().vertices)
            high = glm::max(high, vertex.position);
        return high;
    }
};

TEST_F(ImageMeshTest, LinearFillsCoverTheirShareFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        glm::vec2 low, high; // in the image's space, which runs -100..100
    };
    // The filled length is the amount times 200. With 0.3 that is 60 units: -100 to -40 from
    // origin 0, and 40 to 100 from origin 1. With 0.75 it is 150 units: -100 to 50, or -50 to 100.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, {-100, -100}, {-40, 100}},
        {Image::FillMethod::Horizontal, 1, 0.3f, {40, -100}, {100, 100}},
        {Image::FillMethod::Vertical, 0, 0.75f, {-100, -100}, {100, 50}},
        {Image::FillMethod::Vertical, 1, 0.75f, {-100, -50}, {100, 100}},
        {Image::FillMethod::Horizontal, 0, 1.7f, {-100, -100}, {100, 100}}, // clamped to full
    };
    image->type = Image::Type::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const std::string what = "fill " + std::to_string(c.amount) + " from " + std::to_string(c.origin);
        ExpectNear(MeshMin(), c.low, what);
        ExpectNear(MeshMax(), c.high, what);
        // The UV must follow the position across the full rectangle: a fill starting at x = 40
        // starts at u = (40 + 100) / 200 = 0.7. A squeezed picture would start at 0 instead. This
        // relies on vertex 0 being the low corner.
        ExpectNear(image->mesh().vertices[0].uv, (c.low + 100.0f) / 200.0f, what + ": cropped, not squeezed");
    }
    // An empty fill is judged by its indices, as MeshMin and MeshMax have no meaning without a
    // shape.
    image->fillAmount = 0.0f;
    EXPECT_TRUE(image->mesh().indices.empty());
}

TEST_F(ImageMeshTest, RadialFillSweepsItsShareOfTheRectangle) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    const float area = 200.0f * 200.0f;
    struct Case {
        float amount;
        float areaShare; // a square's sector: one eighth per 45 degrees, less between corners
    };
    // At multiples of 45 degrees the sector's area is exactly proportional. The last case, 22.5
    // degrees, starts at the middle of an edge and is a triangle with legs 100 and 100 *
    // tan(22.5°) = 41.4, so about 2071 units, where a plain sixteenth of 40000 would be 2500.
    const Case cases[] = {
        {0.0f, 0.0f}, {0.125f, 0.125f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.875f, 0.875f}, {1.0f, 1.0f},
        {0.0625f, std::tan(glm::pi<float>() / 8.0f) / 8.0f},
    };
    for (const Case& c : cases) {
        image->fillAmount = c.amount;
        EXPECT_NEAR(image->mesh().Area(), area * c.areaShare, 0.5f) << c.amount;
    }

    // From the bottom, clockwise: the first quarter is the bottom-left one.
    image->fillAmount = 0.25f;
    // A quarter starting at the middle of an edge fills one 100 by 100 corner square exactly, so
    // its two extremes are enough to tell which way the sweep went.
    ExpectNear(MeshMin(), {-100, -100}, "clockwise from the bottom");
    ExpectNear(MeshMax(), {0, 0}, "clockwise from the bottom");
    image->fillClockwise = false;
    ExpectNear(MeshMin(), {0, -100}, "counter-clockwise from the bottom");
    ExpectNear(MeshMax(), {100, 0}, "counter-clockwise from the bottom");
    // The direction is still counter-clockwise from the step before, so a sweep from the top goes
    // into the top-left square.
    image->fillOrigin = 2;
    ExpectNear(MeshMin(), {-100, 0}, "counter-clockwise from the top");
    ExpectNear(MeshMax(), {0, 100}, "counter-clockwise from the top");
}

TEST_F(ImageMeshTest, SlicedRoundedPanelsKeepTheirCorners) {
    image->sprite = ProceduralSprites::RoundedRect(20);
    image->type = Image::Type::Sliced;
    RectTransform::Of(image->gameObject()).sizeDelta = {300, 100};
    const UIMesh& mesh = image->mesh();
    // Three columns by three rows of quads, at two triangles or six indices a quad.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_NEAR(mesh.Area(), 300.0f * 100.0f, 0.01f);
    // The bottom-left corner piece keeps the sprite's border size at any image size.
    EXPECT_EQ(mesh.vertices[2].position - mesh.vertices[0].position, glm::vec2(21.0f, 21.0f));

    // Two 21-unit borders need 42 units, more than either side offers, so both axes have to shrink
    // their corners.
    RectTransform::Of(image->gameObject()).sizeDelta = {30, 20}; // smaller than two corners
    const UIMesh& small = image->mesh();
    EXPECT_NEAR(small.Area(), 30.0f * 20.0f, 0.01f) << "corners shrink instead of overlapping";
    // The area alone doesn't show where the pieces lie, so each vertex must also stay within half
    // the size: 15 across and 10 up or down.
    for (const auto& vertex : small.vertices)
        EXPECT_TRUE(vertex.position.x >= -15.0f && vertex.position.x <= 15.0f && std::abs(vertex.position.y) <= 10.0f);
}

TEST_F(ImageMeshTest, ProceduralShapesAreSolidInsideAndClearOutside) {
    auto alphaAt = [](const Sprite& sprite, int x, int y) {
        return sprite.Texel(x, y).a;
    };
    const auto rounded = ProceduralSprites::RoundedRect(20);
    EXPECT_EQ(alphaAt(*rounded, 0, 0), 0) << "the corner is cut away";
    EXPECT_EQ(alphaAt(*rounded, 22, 22), 255);
    EXPECT_EQ(alphaAt(*rounded, 22, 0), 255) << "straight edges reach the border";
    // Compares addresses, not pixels: asking twice for the same radius must hand out the same
    // sprite object.
    EXPECT_EQ(rounded.get(), ProceduralSprites::RoundedRect(20).get()) << "made once";

    const auto circle = ProceduralSprites::Circle(64);
    EXPECT_EQ(alphaAt(*circle, 32, 32), 255);
    EXPECT_EQ(alphaAt(*circle, 2, 2), 0);
    const auto star = ProceduralSprites::Star(64);
    // Sprite texels count from the bottom row, so y = 60 of 64 is near the top and y = 5 near the
    // bottom.
    EXPECT_EQ(alphaAt(*star, 32, 60), 255) << "the top point";
    EXPECT_EQ(alphaAt(*star, 32, 5), 0) << "between the two lower points";
    const auto frame = ProceduralSprites::RoundedFrame(20, 4);
    // Row 1 lies within the 4-texel band along the edge, while (22, 22) is well inside it.
    EXPECT_EQ(alphaAt(*frame, 22, 1), 255);
    EXPECT_EQ(alphaAt(*frame, 22, 22), 0) << "a frame is hollow";
}

TEST_F(ImageMeshTest, CoinsAreShadedAndFlagsStriped) {
    auto pixelAt = [](const Sprite& sprite, int x, int y) {
        return sprite.Texel(x, y);
    };
    const auto coin = ProceduralSprites::Coin(100);
    EXPECT_EQ(pixelAt(*coin, 1, 1).a, 0) << "round";
    // The centre is at (50, 50), so these samples lie 45, 25 and 0 texels from it: on the rim, on
    // the plain face and on the star. Only their order of brightness is checked, which leaves the
    // exact shades free to change.
    EXPECT_EQ(pixelAt(*coin, 50, 95).a, 255);
    EXPECT_LT(pixelAt(*coin, 50, 95).r, pixelAt(*coin, 50, 75).r) << "the rim is darker than the face";
    EXPECT_LT(pixelAt(*coin, 50, 50).r, pixelAt(*coin, 50, 75).r) << "the embossed star too";

    const glm::vec4 red{1, 0, 0, 1}, white{1, 1, 1, 1}, blue{0, 0, 1, 1};
    // Three stripes across 90 texels are 30 wide each, so x = 10, 45 and 80 fall into the first,
    // second and third.
    const auto tricolour = ProceduralSprites::Flag({{red, white, blue}, true}, 90, 60);
    EXPECT_EQ(pixelAt(*tricolour, 10, 30), glm::u8vec4(255, 0, 0, 255)) << "vertical stripes from the left";
    EXPECT_EQ(pixelAt(*tricolour, 45, 30), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(pixelAt(*tricolour, 80, 30), glm::u8vec4(0, 0, 255, 255));
    // Two bands share 60 rows, and the first colour is the top one, so it is found at y = 55 and
    // the second at y = 5. Both samples stay at x = 5 to miss the emblem.
    const auto banded = ProceduralSprites::Flag({{red, blue}, false, ProceduralSprites::Emblem::Circle, white}, 90, 60);
    EXPECT_EQ(pixelAt(*banded, 5, 55), glm::u8vec4(255, 0, 0, 255)) << "horizontal stripes from the top";
    EXPECT_EQ(pixelAt(*banded, 5, 5), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(*banded, 45, 30), glm::u8vec4(255, 255, 255, 255)) << "the emblem in the middle";
    EXPECT_EQ(pixelAt(*ProceduralSprites::Flag({}), 3, 3), glm::u8vec4(255)) << "no stripes: a plain white flag";
}

TEST_F(ImageMeshTest, ColoursAndMovesDoNotRebuildButShapesDo) {
    const UIMesh* first = &image->mesh();
    // Copied as a number, since the mesh behind the pointer may change with the image.
    const auto vertexCount = first->vertices.size();
    RectTransform::Of(image->gameObject()).anchoredPosition = {300, 0};
    EXPECT_EQ(image->mesh().vertices.front().position, glm::vec2(-100, -100)) << "meshes live in local space";
    image->color = {1, 0, 0, 1};
    EXPECT_EQ(image->mesh().vertices.front().color, glm::vec4(1, 0, 0, 1));
    image->preserveAspect = true;
    image->sprite = ProceduralSprites::Circle(64);
    RectTransform::Of(image->gameObject()).sizeDelta = {400, 100};
    EXPECT_EQ(image->mesh().vertices.size(), vertexCount);
    // The square sprite fits into 400 by 100 at the smaller side, giving 100 by 100 around the
    // centre.
    EXPECT_EQ(MeshMin(), glm::vec2(-50, -50)) << "a circle kept round inside a wide rectangle";

    const UIFrame frame = ui.BuildFrame();
    ASSERT_EQ(frame.vertices.size(), 4u);
    // The earlier move by 300 still counts: 621 + 300 - 50 = 871 across and 1344 - 50 = 1294 up,
    // the low corner of the 100-unit quad.
    EXPECT_EQ(frame.vertices[0].position, glm::vec2(621 + 300 - 50, 1344 - 50)) << "placed on the screen";
    EXPECT_EQ(frame.batches[0].texture, image->sprite->texture);
}

TEST_F(ImageMeshTest, RawImagesDrawTheirUvRectangle) {
    auto& raw = MakeBox<RawImage>("scroller", image->gameObject(), {}, {100, 100});
    raw.texture = Texture::Blank(4, 4);
    raw.uvRect = {{0.5f, 0.25f}, {2.0f, 1.0f}};
    const UIMesh& mesh = raw.mesh();
    EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(0.5f, 0.25f));
    // The second pair of uvRect is a size, not a corner: 0.5 + 2 = 2.5 and 0.25 + 1 = 1.25. Values
    // above 1 must pass unclamped.
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(2.5f, 1.25f));
    EXPECT_EQ(mesh.parts.front().texture, raw.texture);
}
