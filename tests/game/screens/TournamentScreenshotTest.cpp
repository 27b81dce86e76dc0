// The tournament desk drawn for real on SDL's offscreen driver, on a small and a large phone
// screen: both maps, the roulette, the cooldown, the world's lock and unlock, and the unlock
// announcements. The pictures stay in the build folder (screenshots/).
#include "devkit/gallery/ScreensGallery.h"
#include "devkit/gallery/TournamentGallery.h"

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

using Zibbet::Scene::MainScene::UI::TournamentGallery;

struct Shot {
    const char* name;
    float seconds; // how long the screen runs before the picture
};
const Shot SHOTS[] = {{"national-fresh", 3.4f},  {"national-3-beaten", 3.4f}, {"national-roulette", 1.2f},
                      {"national-cooldown", 3.0f}, {"world-locked", 3.4f},     {"world-drawn", 3.4f},
                      {"world-unlocking", 0.9f},  {"unlock-national", 1.0f},   {"unlock-world", 1.0f}};
static_assert(std::size(SHOTS) == TournamentGallery::COUNT);

// Mean colour of a box given in fractions of the picture, (0, 0) top left.
glm::vec3 Mean(const Engine::Bitmap& image, glm::vec2 from, glm::vec2 to) {
    glm::dvec3 sum(0.0);
    int count = 0;
    for (int y = static_cast<int>(from.y * image.height); y < static_cast<int>(to.y * image.height); y += 2)
        for (int x = static_cast<int>(from.x * image.width); x < static_cast<int>(to.x * image.width); x += 2) {
            const glm::u8vec4 pixel = image.Pixel(x, y);
            sum += glm::dvec3(pixel.r, pixel.g, pixel.b);
            ++count;
        }
    return count ? glm::vec3(sum / static_cast<double>(count)) : glm::vec3(0.0f);
}

std::optional<Engine::Bitmap> Render(std::size_t entry, glm::ivec2 size, const std::filesystem::path& path) {
    // The menu's screens come first: the announcements open over the menu.
    const std::size_t first = Zibbet::Scene::MainScene::UI::ScreensGallery::COUNT;
    const auto entries = [] {
        auto all = Zibbet::Scene::MainScene::UI::ScreensGallery::Entries();
        for (auto& added : TournamentGallery::Entries())
            all.push_back(std::move(added));
        return all;
    };
    return GalleryShot::Render(entries, first + entry, size, path, static_cast<int>(SHOTS[entry].seconds * 20.0f) + 1,
                               1.0f / 20.0f);
}

TEST(TournamentScreenshots, TheDeskOnTwoScreenSizes) {
    Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
    Moxitune::MXUnloadAllSettings();
    const auto folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    for (const glm::ivec2 size : {glm::ivec2(540, 1170), glm::ivec2(1080, 2340)}) {
        const std::string suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
        std::vector<Engine::Bitmap> images;
        for (std::size_t entry = 0; entry < TournamentGallery::COUNT; ++entry) {
            SCOPED_TRACE(SHOTS[entry].name + std::string(" ") + suffix);
            auto image = Render(entry, size, folder / ("tournament-" + std::string(SHOTS[entry].name) + "-" + suffix));
            ASSERT_TRUE(image.has_value());
            ASSERT_EQ(image->width, size.x);
            images.push_back(std::move(*image));
        }
        SCOPED_TRACE(suffix);
        // The world map's ocean is blue where the national map's land is pale.
        const glm::vec2 seaFrom{0.75f, 0.295f}, seaTo{0.8f, 0.31f};
        const glm::vec3 land = Mean(images[TournamentGallery::NationalDrawn], seaFrom, seaTo);
        const glm::vec3 sea = Mean(images[TournamentGallery::WorldDrawn], seaFrom, seaTo);
        EXPECT_GT(land.r, 180.0f);
        EXPECT_GT(sea.b, sea.r + 60.0f);
        // The play button (green) stands where the skip button (purple) stands in a cooldown.
        const glm::vec2 buttonFrom{0.45f, 0.80f}, buttonTo{0.55f, 0.82f};
        const glm::vec3 play = Mean(images[TournamentGallery::NationalDrawn], buttonFrom, buttonTo);
        const glm::vec3 skip = Mean(images[TournamentGallery::NationalCoolDown], buttonFrom, buttonTo);
        EXPECT_GT(play.g, skip.g + 40.0f);
        // The lock darkens the world tab until the world is open.
        const glm::vec2 tabFrom{0.72f, 0.165f}, tabTo{0.78f, 0.175f};
        EXPECT_LT(glm::length(Mean(images[TournamentGallery::WorldLocked], tabFrom, tabTo)),
                  glm::length(Mean(images[TournamentGallery::WorldDrawn], tabFrom, tabTo)) - 60.0f);
    }
    Moxitune::MXUnloadAllSettings();
}

} // namespace
