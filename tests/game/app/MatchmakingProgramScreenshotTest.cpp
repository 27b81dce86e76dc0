// The matchmaking display in the stadium behind the menu, as a player sees it in the game itself,
// drawn on SDL's offscreen driver on a large and a small phone: the pulsing search under the
// player's block, then the opponent found with flag, name and rank over "TAP TO PLAY", and the
// drawn federation before a tournament match. The pictures stay in the build folder
// (screenshots/) to look at.
#include "ProgramShotFixture.h"

#include "core/GameDatas.h"
#include "match/ClassicLevel.h"
#include "match/SearchingCanvas.h"
#include "match/TournamentLevel.h"
#include "screens/FederationFlags.h"
#include "screens/missions/PlayerSumupDisplay.h"
#include "screens/tournament/TournamentPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Zibbet;

namespace {

class MatchmakingProgramScreenshotTest : public ProgramShotFixture {
protected:
    void SetUp() override {
        ProgramShotFixture::SetUp();
        options.now = "2026-05-11T17:00:00Z";
        options.seed = 3;
    }
    bool TapWhenPressable(const Zibbet::UI::PushButton* button) {
        if (!button || !RunUntil([&] { return !CalendarInTheWay() && Pressable(button) && Reaches(*button); }, 10.0))
            return false;
        Tap(*button);
        return true;
    }
    static Scene::MainScene::UI::PlayerSumupDisplay* Display() {
        return Search() ? dynamic_cast<Scene::MainScene::UI::PlayerSumupDisplay*>(Search()->m_oppInfoDisplay.get())
                        : nullptr;
    }
    static SearchingCanvas* Search() {
        auto* level = dynamic_cast<ClassicLevel*>(Manager().CurrentLevel());
        return level ? level->searchingCanvas : nullptr;
    }
};

TEST_P(MatchmakingProgramScreenshotTest, SearchingThenTheOpponentFoundBehindTheMenu) {
    LaunchDrawingOnDemand();
    ASSERT_TRUE(RunUntil(
        [this] {
            auto* menu = CurrentPanel<MainPanel>();
            return menu && !FadeCovers() && !CalendarInTheWay() && !UI()->activePopup() && Search() &&
                   Search()->searching();
        },
        40.0))
        << "the menu is up while the opponent is searched";
    RunFor(0.3);
    ASSERT_TRUE(Search()->searching());
    ASSERT_TRUE(Search()->m_searchingParentGO->activeInHierarchy());
    Shot("menu-searching");

    ASSERT_TRUE(AtTheMenuReady());
    RunFor(0.8); // the tap prompt has punched in
    auto* display = Display();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->gameObject().activeInHierarchy());
    EXPECT_FALSE(display->m_nameTxt->text.empty());
    Shot("menu-opponent-found");
}

TEST_P(MatchmakingProgramScreenshotTest, BeforeATournamentMatchTheDisplayShowsTheDrawnFederation) {
    {
        GameConfig config;
        GameDatas datas(config);
        datas.LoadDatas();
        datas.SetPlayerName("ALEX");
        datas.SetSelectedFederationIndex(3);
        datas.SetPlayerRank(8);
        datas.SetTournamentIsUnlocked(true);
        datas.SaveDatas();
    }
    LaunchDrawingOnDemand();
    ASSERT_TRUE(AtTheMenuReady());
    ASSERT_TRUE(TapWhenPressable(CurrentPanel<MainPanel>()->m_tournamentBtn.get()));
    ASSERT_TRUE(RunUntil([] {
        auto* desk = CurrentPanel<Scene::MainScene::UI::TournamentPanel>();
        return desk && desk->CanClick() && Datas().lastRndOpponentFederationIndex() != -1;
    }, 10.0));
    const int opponent = Datas().lastRndOpponentFederationIndex();
    ASSERT_TRUE(TapWhenPressable(CurrentPanel<Scene::MainScene::UI::TournamentPanel>()->m_playBtn.get()));
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<TournamentLevel*>(Manager().CurrentLevel()) != nullptr; }, 3.0));
    ASSERT_TRUE(AtTheMenuReady());
    RunFor(0.8);
    ASSERT_NE(Display(), nullptr);
    EXPECT_EQ(Display()->m_flagIcon->sprite, Scene::MainScene::UI::FederationFlags::MiniSprite(opponent, false));
    Shot("menu-tournament-opponent");
}

INSTANTIATE_TEST_SUITE_P(TwoPhones, MatchmakingProgramScreenshotTest,
                         ::testing::Values(glm::ivec2(1242, 2688), glm::ivec2(1080, 2340)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
