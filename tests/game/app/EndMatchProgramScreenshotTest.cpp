// The result screens as a player sees them in the game itself, drawn on SDL's offscreen driver on
// a small and a large phone: the first win over the real match HUD with the currency bar, the bar
// counting the coins in while the button counts down, and the menu after the fade. The pictures
// stay in the build folder (screenshots/) to look at.
#include "ProgramShotFixture.h"

#include "screens/MoneyTopCanvas.h"

#include "engine/ui/Text.h"

using namespace Zibbet;

namespace {

class EndMatchProgramScreenshotTest : public ProgramShotFixture {
protected:
    void SetUp() override {
        ProgramShotFixture::SetUp();
        options.now = "2026-05-11T17:00:00Z";
        options.seed = 3;
    }
    // The pixel of a UI object `along` its width, at half its height.
    glm::u8vec4 PixelAt(const Engine::Bitmap& image, const Engine::Component& component, float along) const {
        const auto bounds = component.GetComponent<Engine::UI::RectTransform>()->screenBounds();
        const glm::vec2 point = bounds.min + bounds.size * glm::vec2(along, 0.5f);
        return image.Pixel(static_cast<int>(point.x / GetParam().x * (image.width - 1)),
                           static_cast<int>((1.0f - point.y / GetParam().y) * (image.height - 1)));
    }
};

bool Golden(glm::u8vec4 pixel) { return pixel.r > 190 && pixel.g > 120 && pixel.b < 120; }

TEST_P(EndMatchProgramScreenshotTest, WinsAndALossOverTheMatchWithTheCurrencyBar) {
    LaunchDrawingOnDemand();
    StartAMatchFromTheMenu(0.9f);
    WinPopup* win = ActivePopup<WinPopup>();
    ASSERT_NE(win, nullptr) << "the first match is let win";
    ASSERT_TRUE(RunUntil([&] { return CollectReady(win->m_VIPCollectBtn.get()); }, 6.0));
    auto* bar = UI()->GetTopCanvas<MoneyTopCanvas>();
    ASSERT_TRUE(bar && bar->Visible()) << "the currency bar is up for the payout";
    const std::string coinsBefore = bar->m_coinText->text;
    Engine::Bitmap ready = Shot("win-ready");
    EXPECT_TRUE(Golden(PixelAt(ready, *win->m_VIPCollectBtn, 0.85f))) << "the gold collect button";

    Tap(*win->m_VIPCollectBtn);
    RunFor(0.5);
    Shot("win-collecting");
    EXPECT_NE(win->m_VIPCollectBtn->text(), "150") << "the button counts down";

    ASSERT_TRUE(AtTheMenuReady());
    RunFor(1.5);
    Shot("menu-after-win");
    EXPECT_NE(bar->m_coinText->text, coinsBefore) << "the bar shows the win's coins";

    // Past the let-win matches, a wild bot against a strong opponent.
    for (int match = 0; match < 2; ++match) {
        StartAMatchFromTheMenu(0.9f);
        ASSERT_TRUE(RunUntil([] { return ActivePopup<WinPopup>() && CollectReady(ActivePopup<WinPopup>()->m_VIPCollectBtn.get()); }, 6.0));
        Tap(*ActivePopup<WinPopup>()->m_VIPCollectBtn);
    }
    Quit();
    options.level = 22;
    LaunchDrawingOnDemand();
    LosePopup* lose = nullptr;
    for (int match = 0; match < 4 && !lose; ++match) {
        StartAMatchFromTheMenu(0.0f);
        lose = ActivePopup<LosePopup>();
        if (!lose) {
            ASSERT_TRUE(RunUntil([] { return CollectReady(ActivePopup<WinPopup>()->m_VIPCollectBtn.get()); }, 6.0));
            Tap(*ActivePopup<WinPopup>()->m_VIPCollectBtn);
        }
    }
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Pressable(lose->m_RV_RetryBtn.get()); }, 4.0));
    RunFor(0.5);
    Shot("lose-retry");
    ASSERT_TRUE(RunUntil([&] { return Pressable(lose->m_noThanksBtn.get()); }, 6.0));
    RunFor(0.5);
    Shot("lose-no-thanks");
}

INSTANTIATE_TEST_SUITE_P(TwoPhones, EndMatchProgramScreenshotTest,
                         ::testing::Values(glm::ivec2(540, 1170), glm::ivec2(1080, 2340)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
