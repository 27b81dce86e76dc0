#include "OffscreenScene.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A 4 × 2 picture whose pixels say where they are, and a count of how often it was painted.
struct CountedPicture {
    int paints = 0;
    Texture::Painter painter() {
        return [this] {
            ++paints;
            Bitmap picture(4, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 200), 7, 255});
            return picture;
        };
    }
};

// Without a context nothing is drawn, so nothing is painted until a pixel is asked for.
TEST(PaintedTextureTest, HeadlessItHasItsSizeButPaintsOnlyWhenAPixelIsRead) {
    CountedPicture picture;
    Texture texture(4, 2, picture.painter());
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.Bind(0), 0u);
    EXPECT_FALSE(texture.hasPixels());
    EXPECT_EQ(picture.paints, 0);

    EXPECT_EQ(texture.Texel(3, 1), glm::u8vec4(180, 0, 7, 255)) << "texels count from the bottom row";
    EXPECT_EQ(texture.bitmap().Pixel(1, 1), glm::u8vec4(60, 200, 7, 255));
    EXPECT_EQ(picture.paints, 1) << "painted once, then kept while it is not uploaded";
}

TEST(PaintedTextureTest, AWriteMakesItAnOrdinaryTextureThatKeepsTheChange) {
    CountedPicture picture;
    Texture texture(4, 2, picture.painter());
    texture.SetTexel(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(texture.Texel(0, 0), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(texture.Texel(1, 0), glm::u8vec4(60, 200, 7, 255)) << "the rest of the painting stays";
    EXPECT_EQ(picture.paints, 1);
}

// Uploaded, the picture lives on the GPU only; reading it paints the very same picture again.
TEST_F(OffscreenScene, APaintedTextureDropsItsPixelsOnceUploadedAndPaintsThemAgainWhenRead) {
    CountedPicture picture;
    Texture texture(4, 2, picture.painter());
    EXPECT_NE(texture.Bind(0), 0u);
    EXPECT_EQ(picture.paints, 1);
    EXPECT_FALSE(texture.hasPixels());
    EXPECT_NE(texture.Bind(0), 0u);
    EXPECT_EQ(picture.paints, 1) << "a second bind uploads nothing";

    Texture ordinary(Bitmap(4, 2, {9, 9, 9, 255}));
    EXPECT_NE(ordinary.Bind(0), 0u);
    EXPECT_TRUE(ordinary.hasPixels()) << "a texture without a painter keeps its pixels";

    EXPECT_EQ(texture.bitmap().Pixel(3, 0), glm::u8vec4(180, 0, 7, 255));
    EXPECT_EQ(picture.paints, 2);
}

} // namespace
