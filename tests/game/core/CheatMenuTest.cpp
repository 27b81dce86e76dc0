// The developer menu's state, labels and money actions on a real player save.
#include "../match/MatchWorld.h"

#include "core/CheatMenu.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zibbet;

namespace {

// The menu as a scene above the core would derive it: it records what the buttons asked for.
class RecordingCheatMenu : public CheatMenu {
public:
    using CheatMenu::CheatMenu;
    // Stays empty until a load is asked for, so it shows that the arrows alone load nothing.
    std::string loaded;
    bool hudShown = true;

protected:
    void LoadEnvironment(const std::string& environment) override { loaded = environment; }
    void ShowHud(bool visible) override { hudShown = visible; }
    bool ShowCharacterNextToBoard(bool) override { return false; } // no character here
};

} // namespace

// The menu starts on the first name. Left from Park wraps to Stadium, right from Stadium wraps
// back to Park, and one more step right reaches Beach, which is what the load button passes on.
TEST(CheatMenuTest, EnvironmentArrowsWrapAtBothEnds) {
    RecordingCheatMenu menu({"Park", "Beach", "Stadium"});
    EXPECT_EQ(CheatMenu::Instance(), &menu);
    menu.OnClickEnvironmentLeft();
    EXPECT_EQ(menu.environmentToLoad(), "Stadium");
    menu.OnClickEnvironmentRight();
    EXPECT_EQ(menu.environmentToLoad(), "Park");
    menu.OnClickEnvironmentRight();
    menu.OnClickLoadEnvironment();
    EXPECT_EQ(menu.loaded, "Beach");
}

TEST(CheatMenuTest, TheInstanceIsTheLastMenuMadeAndNothingOnceItIsGone) {
    RecordingCheatMenu first;
    {
        RecordingCheatMenu second;
        EXPECT_EQ(CheatMenu::Instance(), &second);
    }
    // The first menu is still alive here, yet it does not become the instance again: when the
    // current one dies, the pointer is simply emptied.
    EXPECT_EQ(CheatMenu::Instance(), nullptr) << "a menu that died is never handed out";
    auto third = std::make_unique<RecordingCheatMenu>();
    EXPECT_EQ(CheatMenu::Instance(), third.get());
    third.reset();
    EXPECT_EQ(CheatMenu::Instance(), nullptr);
}

// 0.25 and -0.75 are exact in binary and so true ties: they go to the even digit, +0.2 and -0.8.
// Positive values get a plus sign, but 0.04 rounds to zero and is shown without one.
TEST(CheatMenuTest, SliderLabelsRoundToOneDecimalHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.25f, "+0.2"}, {-0.75f, "-0.8"}, {0.0f, "0"}, {0.04f, "0"}, {1.5f, "+1.5"}, {-2.0f, "-2"}};
    for (const auto& c : cases)
        EXPECT_EQ(CheatMenu::FormatOffset(c.value), c.text) << c.value;
    CheatMenu menu;
    // The offsets are numbered by axis: 1 is Y and 2 is Z. Setting one leaves the other at 0.
    menu.SetCamOffset(1, 0.25f);
    EXPECT_EQ(menu.CamSliderLabel(1), "Y Cam Offset : +0.2");
    EXPECT_EQ(menu.CamSliderLabel(2), "Z Cam Offset : 0");
}

TEST(CheatMenuTest, TogglesFlipTheirLabelsAndTheMissingCharacterStaysPut) {
    RecordingCheatMenu menu;
    menu.OnClickHud();
    EXPECT_FALSE(menu.hudShown);
    EXPECT_EQ(menu.HudLabel(), "HUD : Hidden");
    menu.OnClickTurnBanner();
    EXPECT_EQ(menu.TurnBannerLabel(), "TURN BANNER : Hidden");
    EXPECT_EQ(menu.CornHoleScoreBannerLabel(), "CORNHOLE SCORE BANNER : Visible");
    // The hook answers false, and the label follows that answer rather than the click, so it keeps
    // saying Visible.
    menu.OnClickCharacterNextToBoard(); // this scene has no character
    EXPECT_EQ(menu.CharacterNextToBoardLabel(), "CHARACTER NEXT TO BOARD : Visible");
}

TEST(CheatMenuTest, MoneyButtonsAndTournamentUnlockChangeTheSave) {
    Testing::MatchWorld world;
    CheatMenu menu;
    auto& datas = ApplicationManager::datas();
    const auto start = datas.softCurrency();
    menu.OnClickSmallMoney();
    menu.OnClickBigMoney();
    EXPECT_EQ(datas.softCurrency(), start + 100500);
    menu.OnClickResetMoney();
    EXPECT_EQ(datas.softCurrency(), 0u);

    std::vector<std::pair<std::uint64_t, std::uint64_t>> changes;
    // Listening starts after the first reset, so the list holds just the change made by the next
    // click.
    auto subscription = ApplicationManager::onCoinsChange.Add(
        [&](std::uint64_t before, std::uint64_t after) { changes.emplace_back(before, after); });
    menu.OnClickResetMoney(); // on an empty purse it still reports the (empty) change
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair<std::uint64_t, std::uint64_t>{0, 0}));

    menu.OnClickUnlockTournament();
    EXPECT_EQ(datas.playerRank(), 10u);
    EXPECT_TRUE(datas.dirty());
}
