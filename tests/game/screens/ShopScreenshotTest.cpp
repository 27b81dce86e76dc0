// The shop drawn for real on SDL's offscreen driver over the shipped catalogue, on a small and a
// large phone screen, as the gallery opens it: each tab, a page of locks, a draw being unveiled,
// the free-coins offer and the cheat menu. The pictures stay in the build folder (screenshots/).
#include "devkit/gallery/ShopGallery.h"

#include "content/GameAssets.h"
#include "content/GameAssetsLoader.h"
#include "core/ApplicationManager.h"
#include "GalleryShot.h"
#include "devkit/gallery/UIGallery.h"

#include "engine/core/World.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "publisher/core/MXModuleSettingsAbstract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using Zibbet::Scene::MainScene::UI::ShopGallery;

// In the order of ShopGallery::Entries().
const char* const NAMES[] = {"players", "bags", "boards", "effects", "locked-page", "unlocking", "free-coins", "cheat-menu"};

// Spread of brightness (standard deviation, 0..255) over a box given in fractions of the picture:
// a flat backdrop is near 0, a model in front of it is not.
float Spread(const Engine::Bitmap& image, glm::vec2 from, glm::vec2 to) {
    double sum = 0.0, squares = 0.0;
    int count = 0;
    for (int y = static_cast<int>(from.y * image.height); y < static_cast<int>(to.y * image.height); y += 2)
        for (int x = static_cast<int>(from.x * image.width); x < static_cast<int>(to.x * image.width); x += 2) {
            const glm::u8vec4 pixel = image.Pixel(x, y);
            const double value = (pixel.r + pixel.g + pixel.b) / 3.0;
            sum += value;
            squares += value * value;
            ++count;
        }
    if (count == 0)
        return 0.0f;
    const double mean = sum / count;
    return static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)));
}

std::optional<Engine::Bitmap> Render(std::size_t entry, glm::ivec2 size, const std::filesystem::path& path) {
    return GalleryShot::Render(&ShopGallery::Entries, entry, size, path);
}

TEST(ShopScreenshots, EveryShopSampleOnTwoScreenSizes) {
    Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
    Moxitune::MXUnloadAllSettings();
    ASSERT_EQ(std::size(NAMES), ShopGallery::Entries().size());
    const auto folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    for (const glm::ivec2 size : {glm::ivec2(540, 1170), glm::ivec2(1080, 2340)}) {
        const std::string suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
        std::vector<Engine::Bitmap> images;
        for (std::size_t entry = 0; entry < std::size(NAMES); ++entry) {
            SCOPED_TRACE(NAMES[entry] + std::string(" ") + suffix);
            auto image = Render(entry, size, folder / ("shop-" + std::string(NAMES[entry]) + "-" + suffix));
            ASSERT_TRUE(image.has_value());
            ASSERT_EQ(image->width, size.x);
            images.push_back(std::move(*image));
        }
        SCOPED_TRACE(suffix);
        // Every tab shows a model on the preview stage between the currency bar and the tabs.
        for (std::size_t tab = 0; tab < 4; ++tab)
            EXPECT_GT(Spread(images[tab], {0.05f, 0.10f}, {0.95f, 0.28f}), 12.0f) << NAMES[tab];
        // With coins the draw button is green under the pages; with none the offer is not.
        const glm::ivec2 drawButton{static_cast<int>(size.x * 0.36f), static_cast<int>(size.y * 0.935f)}; // beside the price
        const glm::u8vec4 draw = images[1].Pixel(drawButton.x, drawButton.y);
        EXPECT_GT(draw.g, draw.r + 60) << "the draw button on the bags";
        const glm::u8vec4 offer = images[6].Pixel(drawButton.x, drawButton.y);
        EXPECT_GT(offer.b, offer.g) << "the free-coins offer";
    }
    Moxitune::MXUnloadAllSettings();
}

} // namespace
