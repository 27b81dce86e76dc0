// The developer menu's state, labels and money actions on a real player save.
#include "../match/MatchWorld.h"

#include "core/CheatMenu.h"

#include <gtest/gtest.h>

using namespace Zibbet;

// The selection starts on the first name, so one step left from Park wraps to Stadium, one step
// right wraps back to Park, and one more reaches Beach, which is the name the load callback must
// receive.
TEST(CheatMenuTest, EnvironmentArrowsWrapAtBothEnds) {
    CheatMenu menu({"Park", "Beach", "Stadium"});
    EXPECT_EQ(CheatMenu::Instance, &menu);
    menu.OnClickEnvironmentLeft();
    EXPECT_EQ(menu.environmentToLoad(), "Stadium");
    menu.OnClickEnvironmentRight();
    EXPECT_EQ(menu.environmentToLoad(), "Park");
    menu.OnClickEnvironmentRight();
    std::string loaded;
    menu.loadEnvironment = [&](const std::string& name) { loaded = name; };
    menu.OnClickLoadEnvironment();
    EXPECT_EQ(loaded, "Beach");
}

// 0.25 and 0.75 are exact in binary, so they are true ties: 0.25 goes to 0.2 and -0.75 to -0.8,
// the even last digit in both cases. A value that rounds to zero, such as 0.04, loses its sign and
// its decimal.
TEST(CheatMenuTest, SliderLabelsRoundToOneDecimalHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.25f, "+0.2"}, {-0.75f, "-0.8"}, {0.0f, "0"}, {0.04f, "0"}, {1.5f, "+1.5"}, {-2.0f, "-2"}};
    for (const auto& c : cases)
        EXPECT_EQ(CheatMenu::FormatOffset(c.value), c.text) << c.value;
    CheatMenu menu;
    menu.SetCamOffset(1, 0.25f);
    EXPECT_EQ(menu.CamSliderLabel(1), "Y Cam Offset : +0.2");
    // Only axis 1 was moved, so axis 2 must still show the plain zero.
    EXPECT_EQ(menu.CamSliderLabel(2), "Z Cam Offset : 0");
}

TEST(CheatMenuTest, TogglesFlipTheirLabelsAndTheMissingCharacterStaysPut) {
    CheatMenu menu;
    bool hudShown = true;
    menu.showHud = [&](bool visible) { hudShown = visible; };
    menu.OnClickHud();
    EXPECT_FALSE(hudShown);
    EXPECT_EQ(menu.HudLabel(), "HUD : Hidden");
    menu.OnClickTurnBanner();
    EXPECT_EQ(menu.TurnBannerLabel(), "TURN BANNER : Hidden");
    EXPECT_EQ(menu.CornHoleScoreBannerLabel(), "CORNHOLE SCORE BANNER : Visible");
    // The callback's false says there was no character to switch, so the click must leave the
    // label as it was, unlike the HUD toggle above.
    menu.showCharacterNextToBoard = [](bool) { return false; };
    menu.OnClickCharacterNextToBoard();
    EXPECT_EQ(menu.CharacterNextToBoardLabel(), "CHARACTER NEXT TO BOARD : Visible");
}

TEST(CheatMenuTest, MoneyButtonsAndTournamentUnlockChangeTheSave) {
    Testing::MatchWorld world;
    CheatMenu menu;
    auto& datas = ApplicationManager::datas();
    const auto start = datas.softCurrency();
    menu.OnClickSmallMoney();
    menu.OnClickBigMoney();
    // The two buttons are checked by their sum, so this does not pin down how much each one adds.
    EXPECT_EQ(datas.softCurrency(), start + 100500);
    menu.OnClickResetMoney();
    EXPECT_EQ(datas.softCurrency(), 0u);

    std::vector<std::pair<std::uint64_t, std::uint64_t>> changes;
    auto subscription = ApplicationManager::onCoinsChange.Add(
        [&](std::uint64_t before, std::uint64_t after) { changes.emplace_back(before, after); });
    menu.OnClickResetMoney(); // on an empty purse it still reports the (empty) change
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair<std::uint64_t, std::uint64_t>{0, 0}));

    menu.OnClickUnlockTournament();
    EXPECT_EQ(datas.playerRank(), 10u);
    EXPECT_TRUE(datas.dirty());
}
