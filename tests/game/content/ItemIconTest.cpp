#include "content/GameAssetsLoader.h"
#include "content/ItemIconFactory.h"

#include "engine/render/Bitmap.h"
#include "engine/ui/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Zibbet;

namespace {

// Loaded at the first call and kept until the program ends, so references to its items stay valid
// in every test.
const GameAssets& Catalogue() {
    static const GameAssets assets = GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
    return assets;
}

// Turns channel values of 0 to 255 into 0 to 1.
glm::vec4 PixelAt(const Engine::Texture& texture, int x, int y) {
    return glm::vec4(texture.Texel(x, y)) / 255.0f;
}

// Every item of a kind gets its own picture in its own colours, and it is made only once.
TEST(ItemIconTest, EveryItemOfAKindLooksDifferentAndIsShared) {
    const UnlockableContentArray* kinds[] = {&Catalogue().unlockableBagScriptableArray,
                                             &Catalogue().unlockableBoardScriptableArray,
                                             &Catalogue().unlockableCharacterScriptableArray,
                                             &Catalogue().unlockableFxScriptableArray};
    const int size = 64;
    // One row per kind and 26 columns of 64 pixels make 1664 by 256; a kind with more than 26
    // items needs a wider sheet.
    Engine::Bitmap sheet(size * 26, size * 4, {40, 40, 48, 255});
    for (int row = 0; row < 4; ++row) {
        const auto& items = *kinds[row];
        ASSERT_FALSE(items.empty());
        std::vector<std::vector<std::uint8_t>> seen;
        for (std::size_t column = 0; column < items.size(); ++column) {
            const auto icon = ItemIconFactory::Icon(*items[column], size);
            ASSERT_TRUE(icon && icon->texture);
            // Equal pointers, not merely equal pictures, show that the second request drew nothing
            // new.
            EXPECT_EQ(ItemIconFactory::Icon(*items[column], size), icon) << "cached";
            const auto& pixels = icon->texture->bitmap().rgba;
            // Compares the whole pixel buffer with that of each earlier item, so a single
            // differing byte is enough to pass.
            for (const auto& other : seen)
                EXPECT_NE(other, pixels) << items[column]->name << " looks like another item of its kind";
            seen.push_back(pixels);
            EXPECT_GT(PixelAt(*icon->texture, size / 2, size / 2).a, 0.99f) << "the centre is painted";
            EXPECT_LT(PixelAt(*icon->texture, 0, 0).a, 0.1f) << "the tile has round corners";
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // The sheet's rows run the other way from the texture's, so y = 0 lands on the
                    // last line of the tile, offset 63. Fully transparent pixels are left out and
                    // the dark background shows through.
                    const glm::vec4 p = PixelAt(*icon->texture, x, y) * 255.0f;
                    if (p.a > 0.0f)
                        sheet.SetPixel(static_cast<int>(column) * size + x, row * size + (size - 1 - y), glm::u8vec4(p));
                }
        }
    }
    // For a look by eye: every icon of the catalogue on one sheet.
    std::filesystem::create_directories(std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots");
    EXPECT_TRUE(sheet.SavePng(std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots" / "item-icons.png"));
}

TEST(ItemIconTest, ABagIconCarriesTheBagsColour) {
    const auto& bag = *Catalogue().unlockableBagScriptableArray.front();
    const auto icon = ItemIconFactory::Icon(bag, 96);
    // Near the middle: the cushion's own colour (a plain cloth), shaded at most a little.
    const glm::vec4 cushion = PixelAt(*icon->texture, 48, 48 + 10);
    const glm::vec4 primary = bag.model.Color(0);
    // The tolerance of 0.2 per channel, about 51 steps of 255, leaves room for the shading on the
    // cushion.
    EXPECT_NEAR(cushion.r, primary.r, 0.2f);
    EXPECT_NEAR(cushion.g, primary.g, 0.2f);
    EXPECT_NEAR(cushion.b, primary.b, 0.2f);
}

// A patterned bag shows its cloth on the card, not a plain cushion: the checker bag's cushion holds
// both of its colours, and the plain red bag's holds only its red.
TEST(ItemIconTest, ABagIconWearsTheBagsOwnPattern) {
    const auto find = [](const std::string& id) -> const UnlockableContentScriptable& {
        for (const auto& bag : Catalogue().unlockableBagScriptableArray)
            if (bag->id == id)
                return *bag;
        ADD_FAILURE() << "no bag " << id;
        return *Catalogue().unlockableBagScriptableArray.front();
    };
    const auto shades = [](const UnlockableContentScriptable& bag) {
        const auto icon = ItemIconFactory::Icon(bag, 96);
        int dark = 0, light = 0;
        for (int y = 38; y < 58; ++y) // the middle of the cushion
            for (int x = 30; x < 66; ++x) {
                const glm::vec4 p = PixelAt(*icon->texture, x, y);
                const float brightness = (p.r + p.g + p.b) / 3.0f;
                dark += brightness < 0.3f;
                light += brightness > 0.75f;
            }
        return std::pair(dark, light);
    };
    const auto [checkerDark, checkerLight] = shades(find("checker"));
    EXPECT_GT(checkerDark, 60) << "the checker's black squares";
    EXPECT_GT(checkerLight, 60) << "the checker's white squares";
    const auto [redDark, redLight] = shades(find("classic_red"));
    EXPECT_EQ(redLight, 0) << "a plain bag has no light squares";
}

} // namespace
