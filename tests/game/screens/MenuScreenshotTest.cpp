// The menus drawn for real on SDL's offscreen driver, on a small and a large phone screen, each as
// the gallery opens it with a sample player, over the stadium (or the bonus stage) behind it. The pictures stay in the build folder (screenshots/).
#include "devkit/gallery/ScreensGallery.h"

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

#include <filesystem>
#include <string>

namespace {

using Zibbet::Scene::MainScene::UI::ScreensGallery;

const char* const NAMES[] = {"first-start", "menu-ready", "settings", "rating-like", "rating-rate", "holidays", "flags", "money-bonus", "money-bonus-payout"};
static_assert(std::size(NAMES) == ScreensGallery::COUNT);

// Mean brightness (0..255) of a box given in fractions of the picture, (0, 0) top left.
float Brightness(const Engine::Bitmap& image, glm::vec2 from, glm::vec2 to) {
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(from.y * image.height); y < static_cast<int>(to.y * image.height); y += 2)
        for (int x = static_cast<int>(from.x * image.width); x < static_cast<int>(to.x * image.width); x += 2) {
            const glm::u8vec4 pixel = image.Pixel(x, y);
            sum += (pixel.r + pixel.g + pixel.b) / 3.0;
            ++count;
        }
    return count ? static_cast<float>(sum / count) : 0.0f;
}

std::optional<Engine::Bitmap> Render(std::size_t entry, glm::ivec2 size, const std::filesystem::path& path) {
    return GalleryShot::Render(&ScreensGallery::Entries, entry, size, path);
}

TEST(MenuScreenshots, EveryMenuScreenOnTwoScreenSizes) {
    Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
    Moxitune::MXUnloadAllSettings();
    const auto folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(ScreensGallery::Entries().size(), ScreensGallery::COUNT) << "every gallery entry is counted, the bonus panel's too";
    for (const glm::ivec2 size : {glm::ivec2(540, 1170), glm::ivec2(1080, 2340)}) {
        const std::string suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
        std::vector<Engine::Bitmap> images;
        for (std::size_t entry = 0; entry < ScreensGallery::COUNT; ++entry) {
            SCOPED_TRACE(NAMES[entry] + std::string(" ") + suffix);
            auto image = Render(entry, size, folder / ("menu-" + std::string(NAMES[entry]) + "-" + suffix));
            ASSERT_TRUE(image.has_value());
            ASSERT_EQ(image->width, size.x);
            images.push_back(std::move(*image));
        }
        SCOPED_TRACE(suffix);
        // The tap prompt shows once the opponent is found, not before.
        const glm::vec2 tapFrom{0.3f, 0.76f}, tapTo{0.7f, 0.81f};
        EXPECT_GT(Brightness(images[ScreensGallery::MenuReady], tapFrom, tapTo),
                  Brightness(images[ScreensGallery::FirstStart], tapFrom, tapTo) + 15.0f);
        // Each popup's white card lies over the left of the menu's middle, where the menu shows only
        // the stadium behind it.
        const glm::vec2 cardFrom{0.11f, 0.49f}, cardTo{0.13f, 0.51f};
        EXPECT_LT(Brightness(images[ScreensGallery::FirstStart], cardFrom, cardTo), 160.0f);
        for (auto popup : {ScreensGallery::Settings, ScreensGallery::RatingLike, ScreensGallery::RatingRate,
                           ScreensGallery::Holidays})
            EXPECT_GT(Brightness(images[popup], cardFrom, cardTo), 200.0f) << NAMES[popup];
        // The flag grid fills its card nearly to the edge: its margin is further out.
        EXPECT_GT(Brightness(images[ScreensGallery::Flags], {0.06f, 0.49f}, {0.08f, 0.51f}), 200.0f);
    }
    Moxitune::MXUnloadAllSettings();
}

} // namespace
