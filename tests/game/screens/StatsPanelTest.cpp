// The statistics screen: gauges towards each track's goal, claims through the item unlock pop-up,
// the player's figures and the main menu's badge.
#include "MissionsFixture.h"

#include "core/MissionTracks.h"
#include "screens/missions/TrackIcons.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

using namespace Zibbet;
using Track = MissionTracks::Track;

namespace {

// Writes goals, cleared flags and counters straight into the game config and the player's data,
// then reads back what the statistics screen and the menu's badge make of them. Values set before
// the panel opens show after its first frame; values changed behind an open panel need UpdateInfos
// before a claim is tried. One test follows a reward from the gauge's button through the unlock
// pop-up into the stored save. The icon test at the end opens no screen and judges the pictures by
// their pixels alone.
class StatsPanelTest : public MissionsFixture {
protected:
    // Goals and flags pair up by index, and the first flag still false marks the goal the gauge
    // works towards: {10, 50, 100} with {true, true, false} aims at 100.
    void ThrowsTrack(std::vector<std::int32_t> goals, std::vector<bool> clears, std::uint64_t throws) {
        Game().throwCountMissionGoalArray = std::move(goals);
        Datas().throwCountMissionClearArray() = std::move(clears);
        Datas().SetThrowCount(throws);
    }
    Stats& Open() {
        Stats& panel = *ui->OpenPanel<Stats>();
        runner->StepFrames(1);
        return panel;
    }
    // Reads the object's own switch and not its parents'; an empty reference counts as off.
    static bool On(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
};

TEST_F(StatsPanelTest, AGoalAheadShowsTheCounterTheFillAndTheLock) {
    ThrowsTrack({10, 50, 100}, {true, true, false}, 60);
    Gauge& gauge = *Open().m_throwStat;
    EXPECT_EQ(gauge.m_valueTxt->text, "60/100");
    // The fill is measured from zero, 60 / 100 = 0.6, and not from the previous goal, which would
    // give (60 - 50) / 50 = 0.2.
    EXPECT_NEAR(gauge.fill(), 0.6f, 1e-5f);
    EXPECT_TRUE(On(gauge.m_lockGO));
    EXPECT_FALSE(On(gauge.m_fullGaugeGO));
    EXPECT_FALSE(On(gauge.m_allDoneGO));
}

TEST_F(StatsPanelTest, AReachedGoalIsClaimedThroughTheUnlockPopupAndTheTrackIsDone) {
    ThrowsTrack({10, 50, 100}, {true, true, false}, 120);
    Stats& panel = Open();
    Gauge& gauge = *panel.m_throwStat;
    EXPECT_EQ(gauge.m_valueTxt->text, "100/100") << "a reached goal reads as reached, not past it";
    EXPECT_TRUE(On(gauge.m_fullGaugeGO));
    EXPECT_FALSE(On(gauge.m_lockGO));
    ASSERT_TRUE(gauge.m_RVbtn->gameObject().activeInHierarchy());
    EXPECT_TRUE(MissionTracks::AnyClaimable(Datas(), ApplicationManager::config()));

    // Prizes share the goals' index, so the open third goal pays out entry 2.
    const UnlockableContentPtr prize = assets.throwCountMissionUnlockableContentArray[2];
    ASSERT_FALSE(manager->IsContentUnlocked(prize.get()));
    Datas().SaveDatas(); // nothing else waits to be saved
    Tap(*gauge.m_RVbtn);
    // The flag turns with the tap itself, before the pop-up has granted anything.
    EXPECT_EQ(Datas().throwCountMissionClearArray(), (std::vector<bool>{true, true, true}));
    auto* popup = dynamic_cast<ItemUnlockPopup*>(ui->activePopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->claimType(), ClaimType::Mission);
    EXPECT_EQ(popup->unlockableContentId(), GameManager::GetContentIndex(prize.get()));
    // With no goal left the gauge drops the slash and the cap of 100, shows the bare count and
    // empties its fill.
    EXPECT_EQ(gauge.m_valueTxt->text, "120");
    EXPECT_TRUE(On(gauge.m_allDoneGO));
    EXPECT_FALSE(On(gauge.m_fullGaugeGO));
    EXPECT_FLOAT_EQ(gauge.fill(), 0.0f);
    EXPECT_FALSE(MissionTracks::AnyClaimable(Datas(), ApplicationManager::config()));

    // The pop-up grants the item; the cleared goal reaches the save with it, by the deferred save.
    if (popup->AutoEquip()) {
        RunFor(1.0); // the card has arrived
        Tap(*popup->m_autoEquipBtn); // equipping is a change of its own: keep to the unlock alone
        ASSERT_FALSE(popup->AutoEquip());
    }
    Tap(*popup->m_claimVIPBtn);
    EXPECT_TRUE(manager->IsContentUnlocked(prize.get()));
    RunFor(2.0);
    GameDatas stored = StoredSave();
    EXPECT_EQ(stored.throwCountMissionClearArray(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(stored.contentUnlockedCount(), Datas().contentUnlockedCount()) << "the item is saved";
}

TEST_F(StatsPanelTest, NoGaugeEverShowsAnAdvertisementIcon) {
    // A count equal to its goal is already claimable, so the loop also covers a gauge in its
    // claiming state.
    ThrowsTrack({10}, {false}, 10);
    Stats& panel = Open();
    for (Track track : MissionTracks::ALL) {
        Gauge* gauge = panel.Gauge(track);
        ASSERT_NE(gauge, nullptr);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(gauge->m_RVIconGOs.empty());
        for (const auto& icon : gauge->m_RVIconGOs)
            EXPECT_FALSE(On(icon)) << static_cast<int>(track);
    }
}

TEST_F(StatsPanelTest, TheWorldRankUsesTheCulturesGroupSeparators) {
    const struct {
        const char* culture;
        std::uint64_t rank;
        const char* text;
    } cases[] = {
        {"en_US", 1234567, "#1,234,567"},
        {"en_GB", 999, "#999"},
        {"de_DE", 1234567, "#1.234.567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stats::FormatWorldRank(c.rank, c.culture), c.text) << c.culture;
}

TEST_F(StatsPanelTest, AFreshPlayerReadsZeroPercentAndHisNameAndRank) {
    Datas().SetPlayerName("Sam");
    Stats& panel = Open();
    EXPECT_EQ(panel.m_winRateText->text, "0%");
    EXPECT_EQ(panel.m_nameText->text, "Sam");
    EXPECT_EQ(panel.m_levelText->text, std::to_string(Datas().playerRank()));
    // The rank's digits are not set by this test, so just the leading sign is checked.
    EXPECT_EQ(panel.m_worldWideRankText->text.front(), '#');
}

TEST_F(StatsPanelTest, TheBadgeFollowsOnlyTheFirstFourTracks) {
    // Five tournaments against a goal of 1, not yet cleared, would be claimable on any track the
    // badge follows.
    Game().tournamentDoneCountMissionGoalArray = {1};
    Datas().tournamentDoneCountMissionClearArray() = {false};
    Datas().SetTournamentDoneCount(5);
    Game().throwCountMissionGoalArray = {10};
    Datas().throwCountMissionClearArray() = {false};
    Datas().SetThrowCount(3);
    EXPECT_FALSE(MissionTracks::AnyClaimable(Datas(), ApplicationManager::config()))
        << "a full tournament gauge lights nothing on the menu";
    Datas().SetThrowCount(10);
    EXPECT_TRUE(MissionTracks::AnyClaimable(Datas(), ApplicationManager::config()));
    Datas().throwCountMissionClearArray() = {true};
    EXPECT_FALSE(MissionTracks::AnyClaimable(Datas(), ApplicationManager::config())) << "finished";
}

TEST_F(StatsPanelTest, ATrackWithoutGoalsOrPrizesIsDoneAndClaimsNothing) {
    // Both lists are emptied together to keep goals and flags paired.
    Game().cornholeCountMissionGoalArray.clear();
    Datas().cornholeCountMissionClearArray().clear();
    Datas().SetCornholeCount(40);
    Stats& panel = Open();
    EXPECT_EQ(panel.m_cornholeStat->m_valueTxt->text, "40");
    EXPECT_TRUE(On(panel.m_cornholeStat->m_allDoneGO));

    // A goal reached with no prize authored for it stays to claim instead of clearing for nothing.
    ThrowsTrack({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<bool>(9, true), 50);
    // The tenth flag completes the pairing with ten goals: nine are cleared, and 50 throws are
    // well past the last one, 10.
    Datas().throwCountMissionClearArray().push_back(false);
    // The data changed after the panel was opened, so the gauges have to be refreshed before the
    // claim.
    panel.UpdateInfos();
    panel.OnClickRVThrowUnlock();
    EXPECT_FALSE(Datas().throwCountMissionClearArray().back());
    EXPECT_EQ(ui->activePopup(), nullptr);
}

} // namespace

namespace {

// Each track's badge says what it counts: six pictures of their own, each a shape on a clear ground.
TEST(TrackIconsTest, EveryTrackHasItsOwnPicture) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (Track track : MissionTracks::ALL) {
        const auto icon = Zibbet::Scene::MainScene::UI::TrackIcons::Icon(track, 64);
        ASSERT_TRUE(icon && icon->texture);
        const auto& pixels = icon->texture->bitmap().rgba;
        int painted = 0, clear = 0;
        // Starting at 3 in steps of 4 visits the alpha byte of each RGBA pixel. Values from 20 to
        // 200, such as soft edges, count as neither painted nor clear.
        for (std::size_t i = 3; i < pixels.size(); i += 4) {
            painted += pixels[i] > 200;
            clear += pixels[i] < 20;
        }
        // Of 4096 pixels, more than 409 must be painted and more than 1365 clear.
        EXPECT_GT(painted, 64 * 64 / 10) << static_cast<int>(track) << " is drawn";
        EXPECT_GT(clear, 64 * 64 / 3) << static_cast<int>(track) << " leaves its badge showing";
        for (const auto& other : seen)
            EXPECT_NE(other, pixels) << static_cast<int>(track) << " looks like another track";
        // Stored after the comparison, or the picture would be compared with itself and fail.
        seen.push_back(pixels);
    }
}

} // namespace
