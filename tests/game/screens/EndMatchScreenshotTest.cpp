// The result screens drawn for real on SDL's offscreen driver, on a small and a large phone screen,
// over the match they end. The pictures stay in the build folder (screenshots/) to look at.
#include "EndMatchFixture.h"

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>

using namespace Zibbet;

namespace {

// The parameter is the picture size in pixels. It sets the window, the UI screen and the file name
// alike.
class EndMatchScreenshotTest : public EndMatchFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a value that is already set in the environment.
        setenv("LP_NUM_THREADS", "2", 0); // the software renderer shares the machine
        Engine::WindowOptions options;
        options.width = GetParam().x;
        options.height = GetParam().y;
        options.offscreen = true;
        options.vsync = false;
        // The window comes before the world, because the render and UI systems draw through its
        // graphics context. TearDown goes the opposite way.
        window = Engine::Window::Create(options);
        ASSERT_NE(window, nullptr);
        EndMatchFixture::SetUp();
        // The screen takes the window's size, so that the bounds Where() reads and the pixels of
        // the picture share one scale.
        Engine::Screen::SetSize(GetParam().x, GetParam().y);
        auto& uiSystem = world->GetSystem<Engine::UI::UISystem>();
        renderer = &world->GetSystem<Engine::RenderSystem>();
        // The pass stays registered for the whole test and checks `drawing` in each frame, so a
        // picture only needs the flag switched on and off.
        renderer->AddOverlayPass([this, &uiSystem](int width, int height) {
            if (drawing)
                uiSystem.Render(width, height);
        });
        // The scene and the UI are drawn only for the pictures: the frames between them cost no
        // rendering.
        camera = Engine::GameObject::Find("Main Camera");
        ASSERT_NE(camera, nullptr);
        // The pointer is kept, so Shot() can switch the camera back on without looking it up
        // again.
        camera->SetActive(false);
        folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // googletest runs TearDown even when an assertion in SetUp failed, so the world may not
        // exist yet, for example when no window could be created. GPU resources are released
        // first, while the context is alive.
        if (world)
            world->GetSystem<Engine::UI::UISystem>().ReleaseGraphics();
        EndMatchFixture::TearDown();
        window.reset();
    }

    // Takes one picture and reads it back. The request must come before the step, since the
    // stepped frame is the one that gets written. That frame also moves the game on by one step.
    // If the file cannot be read, the test is marked as failed and an empty bitmap is returned.
    Engine::Bitmap Shot(const std::string& name) {
        const auto path = folder / ("endmatch-" + name + "-" + std::to_string(GetParam().x) + "x" +
                                    std::to_string(GetParam().y) + ".png");
        camera->SetActive(true);
        drawing = true;
        renderer->RequestScreenshot(path);
        StepFrames(1);
        drawing = false;
        camera->SetActive(false);
        auto image = Engine::Bitmap::LoadPng(path);
        EXPECT_TRUE(image.has_value()) << path;
        return image.value_or(Engine::Bitmap());
    }
    // The pixel at fractions of the picture, (0, 0) top left.
    static glm::u8vec4 At(const Engine::Bitmap& image, float x, float y) {
        // Scaling by size minus one keeps a fraction of 1 inside the picture: at a width of 540,
        // 0.85 gives column 458 and 1.0 gives 539, the last.
        return image.Pixel(static_cast<int>(x * (image.width - 1)), static_cast<int>(y * (image.height - 1)));
    }
    // Where a point of a UI object is drawn (`along` its width, at half its height), in fractions
    // of the picture from the top left.
    glm::vec2 Where(const Engine::Component& component, float along = 0.5f) const {
        const auto bounds = component.GetComponent<Engine::UI::RectTransform>()->screenBounds();
        const glm::vec2 point = bounds.min + bounds.size * glm::vec2(along, 0.5f);
        // Screen bounds count y from the bottom and pictures from the top, hence the flip: y = 585
        // on a 2340 high screen becomes 0.75.
        return {point.x / GetParam().x, 1.0f - point.y / GetParam().y};
    }

    std::unique_ptr<Engine::Window> window;
    Engine::RenderSystem* renderer = nullptr;
    Engine::GameObject* camera = nullptr;
    bool drawing = false;
    std::filesystem::path folder;
};

// The limit on blue is what tells gold from white or pale grey, which would pass the red and green
// limits too.
bool Golden(glm::u8vec4 pixel) { return pixel.r > 190 && pixel.g > 120 && pixel.b < 120; }

TEST_P(EndMatchScreenshotTest, WinsLossesAndPrizes) {
    Game().softCurrencyGain = 50;
    Game().softCurrencyGainOnTournament = 150;
    Datas().SetPlayerName("ROSE");

    LoadCampaignLevel(1);
    WinPopup* win = &OpenWin({3, 1, 0, 2}, {1, 1, 0, 2});
    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(*win); }, 4.0));
    Engine::Bitmap half = Shot("win-gauge-50");
    // Sampled near the right end of the button, away from its middle.
    const glm::vec2 collect = Where(*win->m_VIPCollectBtn, 0.85f);
    EXPECT_TRUE(Golden(At(half, collect.x, collect.y))) << "the gold collect button";
    // The popup is switched off directly, without its own way out, so the main menu is not entered
    // between two pictures.
    win->gameObject().SetActive(false);

    LoadCampaignLevel(3);
    win = &OpenWin({3, 3, 2, 2}, {1, 1, 0, 2});
    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(*win); }, 5.0));
    Shot("win-gauge-complete");
    win->gameObject().SetActive(false);

    // A tournament win of 8 to 6, the one case here that goes on to an item offer.
    LoadTournamentLevel(5);
    win = &OpenWin({3, 2, 2, 1}, {2, 1, 0, 3});
    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(*win); }, 4.0));
    Engine::Bitmap offered = Shot("win-tournament-item-offered");
    const glm::vec2 flag = Where(*win->m_tournamentFedImg);
    const glm::u8vec4 flagPixel = At(offered, flag.x, flag.y);
    EXPECT_FALSE(flagPixel.r < 40 && flagPixel.g < 40 && flagPixel.b < 40) << "a flag, not the dim";
    Tap(*win->m_nextToItemUnlockBtn);
    RunFor(0.5);
    Shot("win-tournament-item");
    Tap(*win->m_unlockPopUp->m_claimVIPBtn);
    // Short enough to catch the claim under way; the longer run after the picture lets it finish
    // before the next level loads.
    RunFor(0.35);
    Shot("win-tournament-item-claimed");
    RunFor(4.0);

    // Advertisements are enabled and reported as loaded before the lose popup opens, so that it
    // can offer its retry.
    Zibbet::ApplicationManager::config().application.enableAds = true;
    Moxitune::MXMediationManager::Instance()->SetSdkInitialized(true);
    Moxitune::MXMediation::Callbacks().OnInterstitialAdLoaded.Invoke({});
    LoadCampaignLevel(2);
    LosePopup* lose = &OpenLose({0, 1, 0, 2}, {3, 1, 2, 2});
    RunFor(1.0);
    Engine::Bitmap retry = Shot("lose-retry");
    EXPECT_FALSE(lose->m_noThanksBtn->gameObject().activeSelf());
    RunFor(4.0);
    Engine::Bitmap later = Shot("lose-no-thanks");
    ASSERT_TRUE(lose->m_noThanksBtn->gameObject().activeSelf());
    const glm::vec2 noThanks = Where(*lose->m_noThanksBtn);
    // Both pictures are read at the same point, measured once the button is active. A difference
    // there shows that it is really drawn, beyond being switched on.
    EXPECT_NE(At(retry, noThanks.x, noThanks.y), At(later, noThanks.x, noThanks.y)) << "the way out appeared";
    lose->gameObject().SetActive(false);

    DailyItemUnlockPopup& gift = *ui->OpenPopup<DailyItemUnlockPopup>();
    gift.Init(ClaimType::VIP, manager->SelectRandomUnlockableContent().get(), ui);
    RunFor(0.6);
    Engine::Bitmap daily = Shot("daily-gift");
    const glm::vec2 claim = Where(*gift.m_claimVIPBtn, 0.85f);
    EXPECT_TRUE(Golden(At(daily, claim.x, claim.y)));
}

// Both sizes have the same proportions, the second exactly double the first, so they compare
// resolution and not layout shape. The generator turns a size into a test name such as 540x1170.
INSTANTIATE_TEST_SUITE_P(TwoPhones, EndMatchScreenshotTest,
                         ::testing::Values(glm::ivec2(540, 1170), glm::ivec2(1080, 2340)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
