/*
 * Checks Bitmap as pixel storage and as a PNG file, then Texture's copy of those pixels. No window
 * is opened, so the texture test works on the bitmap that the Texture keeps in memory.
 */
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Bitmap, PngRoundTripKeepsEveryPixel) {
    // Each pixel gets its own colour, and the largest values, 4 * 50 and 2 * 100, still fit a
    // byte. Alpha varies from 255 to 251, so a save that dropped it or mixed it into the colours
    // would be noticed.
    Bitmap image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixel(x, y, {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7,
                                  static_cast<std::uint8_t>(255 - x)});
    const auto path = DataFolder::Path() / "shots" / "round.png";
    ASSERT_TRUE(image.SavePng(path));
    const auto loaded = Bitmap::LoadPng(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 5);
    EXPECT_EQ(loaded->height, 3);
    EXPECT_EQ(loaded->rgba, image.rgba);
}

TEST(Bitmap, UnreadableFilesGiveNothingAndAWarning) {
    const auto garbage = DataFolder::Path() / "garbage.png";
    ASSERT_TRUE(FileIO::WriteAtomic(garbage, "not a png at all"));
    // Capturing starts after the file is written, so the two lines counted below come from the two
    // failed loads, one each.
    LogCapture log;
    EXPECT_FALSE(Bitmap::LoadPng(garbage).has_value());
    EXPECT_FALSE(Bitmap::LoadPng(DataFolder::Path() / "missing.png").has_value());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines().front().level, Log::Level::Warning);
    EXPECT_EQ(Texture::LoadPng(garbage), nullptr);
    EXPECT_FALSE(Bitmap().SavePng(DataFolder::Path() / "empty.png"));
}

TEST(Bitmap, PixelsOutsideReadTransparentAndIgnoreWrites) {
    Bitmap image(2, 2, {9, 9, 9, 255});
    image.SetPixel(-1, 0, {1, 1, 1, 1});
    // For a 2 x 2 image the last valid position is (1, 1), so (2, 2) is the first one past the
    // corner.
    image.SetPixel(2, 2, {1, 1, 1, 1});
    EXPECT_EQ(image.Pixel(5, 0), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(image.Pixel(1, 1), glm::u8vec4(9, 9, 9, 255));
}

TEST(Texture, RegionUpdatesLandInPlaceAndAreClipped) {
    Texture texture(Bitmap(4, 4, {0, 0, 0, 255}));
    const std::vector<std::uint8_t> white(3 * 3 * 4, 255);
    // Of the 3 x 3 block placed at (2, 2), just the 2 x 2 part inside the 4 x 4 texture is
    // written.
    texture.UpdateRegion(2, 2, 3, 3, white.data()); // hangs over the right and bottom edges
    EXPECT_EQ(texture.bitmap().Pixel(1, 1), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(texture.bitmap().Pixel(2, 2), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(texture.bitmap().Pixel(3, 3), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(texture.Bind(0), 0u) << "no GL name without a context";
}
