// The main menu of the program as it composes it, on the virtual clock with real touches and keys:
// the loaded level's matchmaking display in the stadium behind the menu, the back key on a
// tournament announcement, and the social SDK's start-up with the publisher's services.
#include "ProgramFixture.h"

#include "core/GameDatas.h"
#include "match/ClassicLevel.h"
#include "match/SearchingCanvas.h"
#include "screens/FederationFlags.h"
#include "screens/missions/PlayerSumupDisplay.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"
#include "ui/AUIManager.h"
#include "publisher/services/FacebookHelpers.h"
#include "publisher/services/MoxituneFB.h"
#include "publisher/services/MoxituneSocial.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace Zibbet;
using Zibbet::Scene::MainScene::UI::FederationFlags;
using Zibbet::Scene::MainScene::UI::PlayerSumupDisplay;
using Zibbet::Scene::MainScene::UI::ShopV2Panel;
using Zibbet::Scene::MainScene::UI::TournamentPanel;
using Zibbet::Scene::MainScene::UI::UnlockTournamentPopup;

namespace {

class MenuProgramFlowTest : public ProgramFixture {
protected:
    static ClassicLevel* Level() { return dynamic_cast<ClassicLevel*>(Manager().CurrentLevel()); }
    static SearchingCanvas* Search() { return Level() ? Level()->searchingCanvas : nullptr; }
    // Whether the matchmaking display is drawn: its object is up and its canvas on.
    static bool DisplayDrawn() {
        SearchingCanvas* search = Search();
        const auto* canvas = search ? search->gameObject().GetComponentInChildren<Engine::UI::Canvas>() : nullptr;
        return canvas && canvas->isActiveAndEnabled();
    }
    void PressBack() {
        auto& input = world->GetSystem<Engine::InputSystem>();
        input.InjectKey(Zibbet::UI::AUIManager::BACK_KEY, true);
        StepFrames(1);
        input.InjectKey(Zibbet::UI::AUIManager::BACK_KEY, false);
        StepFrames(1);
    }
    // A player with a name and a flag at `rank`, the national tournament already open or not.
    static void SaveAPlayer(std::uint64_t rank, bool nationalOpen) {
        GameConfig config;
        GameDatas datas(config);
        datas.LoadDatas();
        datas.SetPlayerName("ALEX");
        datas.SetSelectedFederationIndex(3);
        datas.SetPlayerRank(rank);
        datas.SetTournamentIsUnlocked(nationalOpen);
        datas.SaveDatas();
    }
};

TEST_F(MenuProgramFlowTest, TheStadiumSearchesPulsingThenShowsTheOpponentUntilTheMatchTakesTheView) {
    options.seed = 5;
    Launch();
    ASSERT_TRUE(RunUntil(
        [this] {
            return CurrentPanel<MainPanel>() && !FadeCovers() && !CalendarInTheWay() && !UI()->activePopup() &&
                   Search() && Search()->searching();
        },
        40.0))
        << "the menu is up while the loaded level searches";
    SearchingCanvas& search = *Search();
    EXPECT_TRUE(DisplayDrawn());
    EXPECT_TRUE(search.m_searchingParentGO->activeInHierarchy());
    EXPECT_FALSE(search.m_nameParentGO->activeInHierarchy());
    float lowest = 1.0f, highest = 0.0f;
    while (search.searching()) {
        lowest = std::min(lowest, search.m_searchingCanvasGr->alpha);
        highest = std::max(highest, search.m_searchingCanvasGr->alpha);
        StepFrames(1);
    }
    EXPECT_LE(lowest, 0.6f) << "the search pulses down towards half opacity";
    EXPECT_GE(highest, 0.9f);
    EXPECT_GE(lowest, SearchingCanvas::PULSE_ALPHA - 0.01f);

    // Found: the opponent's flag, name and rank, and the menu's start.
    ASSERT_TRUE(AtTheMenuReady());
    EXPECT_FALSE(search.m_searchingParentGO->activeInHierarchy());
    ASSERT_TRUE(search.m_nameParentGO->activeInHierarchy());
    auto* display = dynamic_cast<PlayerSumupDisplay*>(search.m_oppInfoDisplay.get());
    ASSERT_NE(display, nullptr);
    const ClassicLevel& level = *Level();
    EXPECT_EQ(display->m_nameTxt->text, Scene::MainScene::UI::ToUpper(level.opponentName));
    EXPECT_EQ(display->m_rankingLvl->text, std::to_string(level.opponentRank));
    ASSERT_TRUE(display->m_flagBlock->activeInHierarchy());
    EXPECT_EQ(display->m_flagIcon->sprite, FederationFlags::MiniSprite(level.opponentFederationNationIndex, false));

    // The shop's preview stage takes the view: the display is not drawn over it, and comes back.
    MainPanel& menu = *CurrentPanel<MainPanel>();
    Tap(*menu.m_shopBtn);
    ASSERT_NE(CurrentPanel<ShopV2Panel>(), nullptr);
    RunFor(1.0);
    EXPECT_FALSE(DisplayDrawn()) << "nothing of the stadium over the shop";
    PressBack();
    ASSERT_TRUE(AtTheMenuReady(5.0));
    EXPECT_TRUE(DisplayDrawn());
    EXPECT_TRUE(search.m_nameParentGO->activeInHierarchy()) << "still found, no new search";

    // The match: the display leaves with the players' view, and the HUD's hiding puts it away.
    Tap(*menu.m_startBtn);
    ASSERT_NE(CurrentPanel<GamePanel>(), nullptr);
    ASSERT_TRUE(RunUntil([] { return !DisplayDrawn(); }, 1.0)) << "the fade camera has the view";
    Engine::Ref<Engine::GameObject> searchObject(&search.gameObject());
    PlayUntilTheResult(0.9f);
    ASSERT_TRUE(searchObject);
    EXPECT_FALSE(searchObject->activeSelf()) << "the HUD's hiding puts the display away";
}

struct Announcement {
    const char* name;
    std::uint64_t rank;
    bool nationalOpen;
    bool international;
};

class BackOnTheAnnouncement : public MenuProgramFlowTest, public ::testing::WithParamInterface<Announcement> {};

TEST_P(BackOnTheAnnouncement, LeadsIntoTheDeskAsOkDoesAndTheMenuAnswersAgain) {
    const Announcement& c = GetParam();
    SaveAPlayer(c.rank, c.nationalOpen);
    options.seed = 7;
    Launch();
    UnlockTournamentPopup* announcement = nullptr;
    ASSERT_TRUE(RunUntil([&] { return !CalendarInTheWay() && (announcement = ActivePopup<UnlockTournamentPopup>()); }, 40.0));
    EXPECT_EQ(announcement->isInternational(), c.international);
    RunFor(0.6); // popped in
    PressBack();
    PressBack(); // a second press while it closes changes nothing
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<TournamentPanel>() != nullptr; }, 2.0))
        << "back leads into the desk, as OK does";
    EXPECT_EQ(ActivePopup<UnlockTournamentPopup>(), nullptr);
    RunFor(1.0);
    EXPECT_NE(CurrentPanel<TournamentPanel>(), nullptr) << "and stays there";

    // Home from the desk: the menu takes touches again and starts the match.
    PressBack();
    ASSERT_TRUE(AtTheMenuReady(20.0));
    MainPanel& menu = *CurrentPanel<MainPanel>();
    EXPECT_TRUE(menu.CanClick());
    ASSERT_TRUE(Reaches(*menu.m_startBtn)) << "no blocker left over the menu";
    Tap(*menu.m_startBtn);
    EXPECT_NE(CurrentPanel<GamePanel>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(MenuProgramFlowTest, BackOnTheAnnouncement,
                         ::testing::Values(Announcement{"National", 8, false, false},
                                           Announcement{"World", 19, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuProgramFlowTest, TheSocialSdkStartsWithTheProgramAndSendsTheAppEventsLoggedBefore) {
    using Moxitune::Analytics::Helpers::FacebookHelpers;
    FacebookHelpers::Reset();
    FacebookHelpers::LogAppEvent("fb_mobile_activate_app");
    Engine::LogCapture log;
    Launch();
    StepFrames(2);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, Moxitune::MoxituneFB::INIT_LOG));
    ASSERT_EQ(FacebookHelpers::sentEvents().size(), 1u);
    EXPECT_EQ(FacebookHelpers::sentEvents()[0].name, "fb_mobile_activate_app");
    ASSERT_TRUE(AtTheMenuReady());
    EXPECT_NE(Moxitune::MoxituneSocial::Current(), nullptr) << "it stays for the main scene";
    EXPECT_EQ(FacebookHelpers::activations(), 1);
    FacebookHelpers::Reset();
}

} // namespace
