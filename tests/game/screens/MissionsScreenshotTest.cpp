// The statistics screen and the reward calendar drawn for real on SDL's offscreen driver, on a
// small and a large phone screen. The pictures stay in the build folder (screenshots/).
#include "MissionsFixture.h"

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>

using namespace Zibbet;
using Engine::PlayerPrefs;

namespace {

// Each test runs once per screen size, the parameter being width and height in pixels. The window
// has that same size, so a position in the UI maps straight to a pixel of the picture.
class MissionsScreenshotTest : public MissionsFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        // The final 0 keeps a value already set in the environment.
        setenv("LP_NUM_THREADS", "2", 0); // the software renderer shares the machine
        Engine::WindowOptions options;
        options.width = GetParam().x;
        options.height = GetParam().y;
        options.offscreen = true;
        options.vsync = false;
        window = Engine::Window::Create(options);
        ASSERT_NE(window, nullptr);
        MissionsFixture::SetUp();
        // Must match the window, because At() turns screen bounds into picture pixels without
        // scaling.
        Engine::Screen::SetSize(GetParam().x, GetParam().y);
        auto& uiSystem = world->GetSystem<Engine::UI::UISystem>();
        renderer = &world->GetSystem<Engine::RenderSystem>();
        // The UI is drawn only while Shot() raises the flag, so the frames run for waiting skip
        // that work.
        renderer->AddOverlayPass([this, &uiSystem](int width, int height) {
            if (drawing)
                uiSystem.Render(width, height);
        });
        folder = std::filesystem::path(CORNHOLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
    }
    // Graphics are released while the window still exists, and the window goes last. This also
    // runs when SetUp stopped at the window assertion, before the base SetUp, so the world can be
    // null.
    void TearDown() override {
        if (world)
            world->GetSystem<Engine::UI::UISystem>().ReleaseGraphics();
        MissionsFixture::TearDown();
        window.reset();
    }
    // Lets animations settle for a second, then draws exactly one frame with the request pending
    // and reads the file back. An unreadable picture fails the test and yields an empty bitmap.
    Engine::Bitmap Shot(const std::string& name) {
        RunFor(1.0); // pop-ins done
        const auto path = folder / ("missions-" + name + "-" + std::to_string(GetParam().x) + "x" +
                                    std::to_string(GetParam().y) + ".png");
        drawing = true;
        renderer->RequestScreenshot(path);
        StepFrames(1);
        drawing = false;
        auto image = Engine::Bitmap::LoadPng(path);
        EXPECT_TRUE(image.has_value()) << path;
        return image.value_or(Engine::Bitmap());
    }
    // The colour drawn at a point of a UI object (fractions of its rectangle from bottom left).
    glm::u8vec4 At(const Engine::Bitmap& image, const Engine::Component& component, glm::vec2 along = {0.5f, 0.5f}) const {
        const auto bounds = component.GetComponent<Engine::UI::RectTransform>()->screenBounds();
        const glm::vec2 point = bounds.min + bounds.size * along;
        const int x = std::clamp(static_cast<int>(point.x), 0, image.width - 1);
        // Screen y grows upwards and picture rows grow downwards. On a picture 1170 high, y = 300
        // is row 870, and y = 0 gives 1170, which the clamp brings back to the last row, 1169.
        const int y = std::clamp(static_cast<int>(GetParam().y - point.y), 0, image.height - 1);
        return image.Pixel(x, y);
    }
    // Wide thresholds leave room for shading: (255, 200, 40) passes, while white fails on blue. No
    // colour can pass both this and Green(), as red must be above 190 here and below 120 there.
    static bool Golden(glm::u8vec4 p) { return p.r > 190 && p.g > 120 && p.b < 120; }
    static bool Green(glm::u8vec4 p) { return p.g > 140 && p.r < 120 && p.b < 140; }

    std::unique_ptr<Engine::Window> window;
    Engine::RenderSystem* renderer = nullptr;
    bool drawing = false;
    std::filesystem::path folder;
};

TEST_P(MissionsScreenshotTest, StatisticsFreshWithAFullGaugeAndWithAFinishedTrack) {
    Datas().SetPlayerName("ROSE");
    Stats& panel = *ui->OpenPanel<Stats>();
    Shot("stats-fresh");
    EXPECT_FALSE(panel.m_throwStat->m_fullGaugeGO->activeSelf());

    Datas().SetThrowCount(64);
    Datas().SetGameWonCount(240);
    auto& wins = Datas().gameWonMissionClearArray();
    // Marks every victory goal as cleared and keeps the array's length.
    wins.assign(wins.size(), true);
    // The panel is already open and the data changed underneath it, so it is refreshed by hand
    // before the picture.
    panel.UpdateInfos();
    Engine::Bitmap image = Shot("stats-full-and-done");
    EXPECT_TRUE(Golden(At(image, *panel.m_throwStat->m_RVbtn, {0.1f, 0.6f}))) << "the gold claim button";
    EXPECT_TRUE(Green(At(image, *panel.m_victoryStat->m_allDoneGO->GetComponent<Engine::UI::RectTransform>(), {0.5f, 0.15f})))
        << "the done mark";
}

TEST_P(MissionsScreenshotTest, TheCalendarDueClaimedSixthDayAndPrize) {
    // The clock is set before the calendar is built, so the day it works from is fixed.
    SetLocalNow("2026-12-24T10:00:00");
    BuildCalendar();
    calendar->OnClickShowDailyReward();
    Engine::Bitmap due = Shot("calendar-day1-due");
    // Cells count from 0, so day 1 is cell 0 and day 3 below is cell 2.
    const Cell& today = *calendar->dailyRewardsUI[0];
    EXPECT_TRUE(Golden(At(due, *today.rewardAvailable->GetComponent<Engine::UI::RectTransform>(), {0.5f, 0.01f})))
        << "today's cell glows";

    calendar->Hide();
    // The stored state is rewritten while the calendar is hidden, and reopening shows it. Day 3
    // claimed on the clock's own date means nothing more is due today.
    PlayerPrefs::SetInt(DailyRewards::LAST_REWARD, 3);
    PlayerPrefs::SetString(DailyRewards::LAST_REWARD_DATE, "2026-12-24");
    calendar->readyToClaim = false;
    calendar->OnClickShowDailyReward();
    Engine::Bitmap claimed = Shot("calendar-day3-claimed");
    const Cell& third = *calendar->dailyRewardsUI[2];
    EXPECT_TRUE(Green(At(claimed, *third.rewardClaimed->GetComponent<Engine::UI::RectTransform>(), {0.5f, 0.36f})))
        << "claimed days are ticked";

    calendar->Hide();
    // Only the day number changes; the stored date is still today's. With five days taken, the
    // sixth is the one on offer.
    PlayerPrefs::SetInt(DailyRewards::LAST_REWARD, 5);
    calendar->OnClickShowDailyReward();
    // This wait comes on top of the second inside Shot(), so the picture is taken after the
    // configured delay has fully passed.
    RunFor(Game().loseItBtnDelay);
    Shot("calendar-sixth-day-offer");

    // The claim goes through the video button, and the prize panel must be open by the time the
    // next picture is done.
    Tap(*calendar->buttonClaimVideo);
    Engine::Bitmap prize = Shot("calendar-prize");
    EXPECT_TRUE(calendar->panelReward->activeSelf());
    EXPECT_EQ(calendar->textReward->text, "YOU GOT VIP GIFT!");
}

// The last argument names each run after its size, such as 540x1170, which keeps the names unique
// and within the letters and digits that test names allow.
INSTANTIATE_TEST_SUITE_P(TwoPhones, MissionsScreenshotTest,
                         ::testing::Values(glm::ivec2(540, 1170), glm::ivec2(1080, 2340)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
