// The gallery drawn for real on SDL's offscreen driver, on a small and a large phone screen. The
// pictures stay in the build folder (screenshots/) for people to look at.
#include "devkit/gallery/UIGallery.h"

#include "devkit/gallery/ShopGallery.h"
#include "devkit/gallery/MatchHudGallery.h"

#include "core/ApplicationManager.h"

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

using View = Zibbet::UI::UIGallery::View;

struct Shot {
    View view;
    const char* name;
    std::size_t entry = 0;
};

// The game's screens join as entries: the match HUD first, then the shop's tabs.
std::vector<Zibbet::UI::UIGallery::Entry> Entries() {
    std::vector<Zibbet::UI::UIGallery::Entry> entries{Zibbet::Scene::MainScene::UI::MatchHudGallery::Entry()};
    for (auto& entry : Zibbet::Scene::MainScene::UI::ShopGallery::Entries())
        entries.push_back(std::move(entry));
    return entries;
}

// Mean brightness (0..255) of a box given in fractions of the picture, (0, 0) top left.
float Brightness(const Engine::Bitmap& image, glm::vec2 from, glm::vec2 to) {
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(from.y * image.height); y < static_cast<int>(to.y * image.height); y += 3)
        for (int x = static_cast<int>(from.x * image.width); x < static_cast<int>(to.x * image.width); x += 3) {
            const glm::u8vec4 pixel = image.Pixel(x, y);
            sum += (pixel.r + pixel.g + pixel.b) / 3.0;
            ++count;
        }
    return count ? static_cast<float>(sum / count) : 0.0f;
}

Engine::Bitmap Render(View view, std::size_t entry, glm::ivec2 size, const std::filesystem::path& path) {
    Engine::WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    options.offscreen = true;
    options.vsync = false;
    auto window = Engine::Window::Create(options);
    EXPECT_NE(window, nullptr);
    if (!window)
        return {};
    {
        Engine::World world;
        auto& ui = world.GetSystem<Engine::UI::UISystem>();
        auto& renderer = world.GetSystem<Engine::RenderSystem>();
        renderer.AddOverlayPass([&ui](int width, int height) { ui.Render(width, height); });
        Zibbet::UI::UIGallery::Build(view, Entries(), entry);
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 39)
                renderer.RequestScreenshot(path);
            world.Step(1.0f / 60.0f);
        }
        ui.ReleaseGraphics();
    }
    auto image = Engine::Bitmap::LoadPng(path);
    EXPECT_TRUE(image.has_value()) << path;
    return image.value_or(Engine::Bitmap());
}

} // namespace

TEST(UIGalleryScreenshots, EveryViewOnTwoScreenSizes) {
    Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
    const auto folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const Shot shots[] = {{View::Panel, "panel"},
                          {View::Details, "details"},
                          {View::Popup, "popup"},
                          {View::Confirmation, "confirmation"},
                          {View::Processing, "processing"},
                          {View::Entry, "hud"},
                          {View::Entry, "shop-players", 1},
                          {View::Entry, "shop-bags", 2},
                          {View::Entry, "shop-boards", 3},
                          {View::Entry, "shop-effects", 4},
                          {View::Entry, "cheat-menu", 8}};
    for (const glm::ivec2 size : {glm::ivec2(540, 1170), glm::ivec2(1080, 2340)}) {
        const std::string suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
        std::map<std::string, Engine::Bitmap> images;
        for (const Shot& shot : shots) {
            images[shot.name] = Render(shot.view, shot.entry, size, folder / ("ui-gallery-" + std::string(shot.name) + "-" + suffix));
            ASSERT_EQ(images[shot.name].width, size.x) << shot.name;
        }
        const Engine::Bitmap& panel = images["panel"];
        // The white card fills the middle of the panel; the blue backdrop shows above it.
        const glm::u8vec4 cardMiddle = panel.Pixel(size.x / 2, static_cast<int>(size.y * 0.27));
        EXPECT_GT(cardMiddle.r, 230) << suffix;
        const glm::u8vec4 backdrop = panel.Pixel(size.x / 20, size.y / 100 * 12);
        EXPECT_GT(backdrop.b, backdrop.r + 60) << "blue gradient behind " << suffix;
        // The second panel replaced the first: its backdrop shows where the first one's card was.
        const glm::u8vec4 belowDetails = images["details"].Pixel(size.x / 2, static_cast<int>(size.y * 0.75));
        EXPECT_GT(panel.Pixel(size.x / 2, static_cast<int>(size.y * 0.75)).r, 230) << suffix;
        EXPECT_GT(belowDetails.b, belowDetails.r + 60) << suffix;
        // Popups dim what lies around their card; the overlay darkens everything.
        const glm::vec2 edgeFrom(0.0f, 0.9f), edgeTo(1.0f, 1.0f);
        const float open = Brightness(panel, edgeFrom, edgeTo);
        EXPECT_LT(Brightness(images["popup"], edgeFrom, edgeTo), open * 0.6f) << suffix;
        EXPECT_LT(Brightness(images["confirmation"], edgeFrom, edgeTo), open * 0.6f) << suffix;
        EXPECT_LT(Brightness(images["processing"], {0.0f, 0.0f}, {1.0f, 0.35f}),
                  Brightness(panel, {0.0f, 0.0f}, {1.0f, 0.35f}) * 0.5f) << suffix;
        EXPECT_GT(Brightness(images["confirmation"], {0.3f, 0.45f}, {0.7f, 0.5f}), 150.0f) << "its card stays bright";
        // The HUD sample: the player's blue block in the top left corner over the grass.
        const glm::u8vec4 block = images["hud"].Pixel(size.x / 20, size.y / 10);
        EXPECT_GT(block.b, block.r + 80) << suffix;
        const glm::u8vec4 grass = images["hud"].Pixel(size.x / 20, size.y * 9 / 10);
        EXPECT_GT(grass.g, grass.r + 40) << suffix;
    }
    Moxitune::MXUnloadAllSettings();
}
