// The missions as the main menu leads to them: a reached goal lights the statistics badge, the
// player claims it on the statistics screen through the item prize popup, and back on the menu
// the badge is out and the prize is in the save.
#include "MenuFixture.h"

#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/missions/StatsGauge.h"
#include "screens/missions/StatsPanel.h"

#include "core/SavedDatas.h"

#include "engine/platform/FileIO.h"
#include "engine/ui/Text.h"

namespace {

using Zibbet::Scene::MainScene::UI::ItemUnlockPopup;
using Zibbet::Scene::MainScene::UI::StatsPanel;

class MenuStatsTest : public MenuFixture {
protected:
    // The wait lets popups and fades clear, since a tap sent earlier would land on whatever covers
    // the button. A failed ASSERT here leaves only this helper: the failure is recorded, but the
    // calling test runs on.
    void TapWhenReachable(const Zibbet::UI::PushButton& button) {
        ASSERT_TRUE(RunUntil([&] { return Reaches(button); }, 5.0)) << button.gameObject().name();
        Tap(button);
    }
};

TEST_F(MenuStatsTest, AReachedGoalLightsTheBadgeAndIsClaimedThroughTheStatisticsScreen) {
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig& config) {
        // Set before the scene is built, so the menu starts with the count exactly on the first
        // goal, without a bag thrown.
        datas.SetThrowCount(static_cast<std::uint64_t>(config.game.throwCountMissionGoalArray.at(0)));
    });
    ASSERT_NE(Current<MainPanel>(), nullptr);
    EXPECT_TRUE(Shown(Menu().m_statsNotificationGO.get())) << "the first throws goal is reached";

    TapWhenReachable(*Menu().m_statsBtn);
    // Null if another panel is current; there is no wait, so the tap's two frames must be enough
    // for the switch.
    auto* stats = Current<StatsPanel>();
    ASSERT_NE(stats, nullptr);
    const auto prize = assets.throwCountMissionUnlockableContentArray.at(0);
    // The prize must start locked, or the same check after the claim would prove nothing.
    ASSERT_FALSE(Manager().IsContentUnlocked(prize.get()));
    TapWhenReachable(*stats->m_throwStat->m_RVbtn);
    auto* popup = dynamic_cast<ItemUnlockPopup*>(scene.ui->activePopup());
    ASSERT_NE(popup, nullptr) << "the prize comes through the item popup";
    EXPECT_EQ(popup->claimType(), Zibbet::ClaimType::Mission);
    TapWhenReachable(*popup->m_claimVIPBtn);
    EXPECT_TRUE(Manager().IsContentUnlocked(prize.get()));
    ASSERT_TRUE(RunUntil([this] { return scene.ui->activePopup() == nullptr; }, 5.0));
    // The gauge reads count/goal. The claim moves only the goal: with goals of 10 and 50, say,
    // 10/10 would give way to 10/50.
    EXPECT_EQ(stats->m_throwStat->m_valueTxt->text,
              std::to_string(Zibbet::ApplicationManager::datas().throwCount()) + "/" +
                  std::to_string(Zibbet::ApplicationManager::config().game.throwCountMissionGoalArray.at(1)))
        << "the next goal";

    TapWhenReachable(*stats->m_backButton);
    ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr; }, 5.0));
    EXPECT_FALSE(Shown(Menu().m_statsNotificationGO.get())) << "nothing more to claim";
    // The file is written some time after the claim, so reading it at once could find the earlier
    // state.
    RunFor(2.0); // the deferred save
    const auto bytes = Engine::FileIO::ReadAll(Zibbet::GameDatas::SavePath());
    ASSERT_TRUE(bytes);
    const auto saved = Zibbet::SavedDatas::FromSaveFile(*bytes);
    ASSERT_TRUE(saved);
    // Index 0 is the same goal whose count was set at the start.
    EXPECT_TRUE(saved->throwCountMissionClearArray.at(0)) << "the cleared goal is saved";
}

} // namespace
