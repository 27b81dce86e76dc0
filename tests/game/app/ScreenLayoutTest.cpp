// Every screen of the program, reached through the real flow by taps, on three phone shapes (tall,
// standard and short) with the data that strains a layout: a 14-character name, seven-digit
// coins, rank 999, a world rank in the billions, nothing owned or everything owned. On each screen
// the layout check reads the UI's own rectangles (no pixels): nothing visible overlaps what it
// should not, leaves the screen or the safe area, or breaks a word. Each screen is also kept as a
// picture (screenshots/program-layout-<player>-<screen>-<shape>.png in the build folder) to look at.
#include "ProgramShotFixture.h"

#include "content/GameAssetsLoader.h"
#include "core/GameDatas.h"
#include "devkit/BotPlayer.h"
#include "devkit/LayoutCheck.h"
#include "match/Cornbag.h"
#include "screens/bonus/MoneyBonusPanel.h"
#include "screens/endmatch/WinPopup.h"
#include "screens/hud/BannerAnimator.h"
#include "screens/hud/PlayerInfo.h"
#include "screens/menu/SelectFlagPopup.h"
#include "screens/menu/SettingsPopup.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/missions/StatsPanel.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"

#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <numeric>

using namespace Zibbet;
namespace Screens = Zibbet::Scene::MainScene::UI;

namespace {

class ScreenLayoutTest : public ProgramShotFixture {
protected:
    void SetUp() override {
        ProgramShotFixture::SetUp();
        options.now = "2026-05-11T17:00:00Z";
        options.seed = 3;
    }

    // A player whose every number is as long as it gets; `everything` owns every item.
    static void SaveAStressedPlayer(bool everything) {
        GameConfig config;
        GameDatas datas(config);
        datas.LoadDatas();
        datas.SetPlayerName("MAXIMILIANUSWX");
        datas.SetSelectedFederationIndex(7);
        datas.SetSoftCurrency(1234567);
        datas.SetHardCurrency(9876543);
        datas.SetPlayerRank(999);
        datas.SetGameWonCount(123456);
        datas.SetGameLostCount(65432);
        datas.SetThrowCount(1234567);
        datas.SetTotalScore(7654321);
        datas.SetTournamentIsUnlocked(true);
        datas.SetTournamentInternationalIsUnlocked(true);
        if (everything) {
            const GameAssets assets = GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
            const auto all = [&](UnlockableContentType type) {
                std::vector<std::int32_t> indices(assets.Catalogue(type).size());
                std::iota(indices.begin(), indices.end(), 0);
                return indices;
            };
            datas.SetUnlockedBags(all(UnlockableContentType::BAG));
            datas.SetUnlockedBoards(all(UnlockableContentType::BOARD));
            datas.SetUnlockedCharacters(all(UnlockableContentType::CHARACTER));
            datas.SetUnlockedFxs(all(UnlockableContentType::FX));
            datas.SetTotalLevelDoneCount(150);
            datas.SetLevelProgression(150);
        }
        datas.SaveDatas();
    }

    // What the player sees now, checked and kept as a picture named after the player and the screen
    // (the tests run side by side: each writes pictures of its own).
    void Look(const std::string& screen) {
        const auto findings = LayoutCheck::Run(*world);
        if (!findings.empty())
            ADD_FAILURE() << screen << " on " << ShapeName(GetParam()) << ":\n" << LayoutCheck::Describe(findings);
        Shot("layout-" + player + "-" + screen);
    }
    std::string player = "newcomer";
    ::testing::AssertionResult TapWhenReady(const Zibbet::UI::PushButton* button, double seconds = 10.0) {
        if (!button || !RunUntil([&] { return Pressable(button) && Reaches(*button); }, seconds))
            return ::testing::AssertionFailure() << "the button never became pressable";
        Tap(*button);
        return ::testing::AssertionSuccess();
    }
    void PressBack() {
        world->GetSystem<Engine::InputSystem>().InjectKey(Zibbet::UI::AUIManager::BACK_KEY, true);
        StepFrames(1);
        world->GetSystem<Engine::InputSystem>().InjectKey(Zibbet::UI::AUIManager::BACK_KEY, false);
        StepFrames(1);
    }
    static constexpr double SETTLE = 0.8; // popups and panels have slid in

    // The menu, and every screen it leads to and back.
    void WalkFromTheMenu() {
        ASSERT_TRUE(AtTheMenuReady());
        RunFor(SETTLE);
        Look("menu");
        MainPanel& menu = *CurrentPanel<MainPanel>();

        ASSERT_TRUE(TapWhenReady(menu.m_settingsBtn.get()));
        RunFor(SETTLE);
        auto* settings = ActivePopup<Screens::SettingsPopup>();
        ASSERT_NE(settings, nullptr);
        Look("settings");
        ASSERT_TRUE(TapWhenReady(settings->m_inputNameBtn.get()));
        RunFor(0.3);
        Look("settings-editing-name");
        settings->m_inputNameField->DeactivateInputField();
        StepFrames(2);
        ASSERT_TRUE(TapWhenReady(settings->m_flagChoiceBtn.get()));
        RunFor(SETTLE);
        auto* flags = ActivePopup<Screens::SelectFlagPopup>();
        ASSERT_NE(flags, nullptr);
        Look("flags");
        for (int popup = 0; popup < 3 && UI()->activePopup(); ++popup) {
            PressBack();
            RunFor(SETTLE);
        }
        ASSERT_TRUE(AtTheMenuReady());

        ASSERT_TRUE(TapWhenReady(menu.m_shopBtn.get()));
        RunFor(SETTLE);
        auto* shop = CurrentPanel<Screens::ShopV2Panel>();
        ASSERT_NE(shop, nullptr);
        const std::pair<const char*, Zibbet::UI::PushButton*> tabs[] = {{"bags", shop->m_bagTabBtn.get()},
                                                                         {"boards", shop->m_boardTabBtn.get()},
                                                                         {"characters", shop->m_skinTabBtn.get()},
                                                                         {"effects", shop->m_fxTabBtn.get()}};
        for (const auto& [tab, button] : tabs) {
            ASSERT_TRUE(TapWhenReady(button));
            RunFor(SETTLE);
            Look(std::string("shop-") + tab);
        }
        PressBack();
        ASSERT_TRUE(AtTheMenuReady());

        ASSERT_TRUE(TapWhenReady(menu.m_statsBtn.get()));
        RunFor(SETTLE);
        ASSERT_NE(CurrentPanel<Screens::StatsPanel>(), nullptr);
        Look("stats");
        PressBack();
        ASSERT_TRUE(AtTheMenuReady());
    }
};

TEST_P(ScreenLayoutTest, EveryScreenOfAStressedNewcomer) {
    SaveAStressedPlayer(false);
    LaunchDrawingOnDemand();
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<MainPanel>() != nullptr && !FadeCovers(); }, 40.0));
    RunFor(SETTLE);
    if (auto* menu = CurrentPanel<MainPanel>(); menu->dailyRewardinterface && menu->dailyRewardinterface->isShown()) {
        Look("calendar");
        ASSERT_TRUE(RunUntil([this] { return !CalendarInTheWay(); }, 5.0));
    }
    WalkFromTheMenu();

    MainPanel& menu = *CurrentPanel<MainPanel>();
    ASSERT_TRUE(TapWhenReady(menu.m_tournamentBtn.get()));
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<Screens::TournamentPanel>() != nullptr; }, 3.0));
    auto* desk = CurrentPanel<Screens::TournamentPanel>();
    ASSERT_TRUE(RunUntil([&] { return desk->CanClick(); }, 8.0));
    RunFor(SETTLE);
    Look("tournament");
    PressBack();

    ASSERT_TRUE(AtTheMenuReady());
    Tap(*CurrentPanel<MainPanel>()->m_startBtn);
    ASSERT_NE(CurrentPanel<GamePanel>(), nullptr);
    auto& bot = Engine::GameObject::Create("Bot").AddComponent<BotPlayer>();
    bot.skill = 0.9f;
    bool scored = false;
    auto score = Cornbag::OnCornBagScoreAction.Add([&](int player, int, int, glm::vec3) { scored |= player == 0; });
    ASSERT_TRUE(RunUntil([&] { return scored; }, 30.0));
    RunFor(0.4); // the pop-up over the bag
    Look("match");
    // Long names keep a readable size in the score blocks: cut with an ellipsis, not shrunk away.
    auto& hud = *CurrentPanel<GamePanel>();
    for (int side = 0; side < 2; ++side) {
        Engine::UI::Text& name = *hud.playerInfo(side)->m_nameTxt;
        EXPECT_GE(name.usedFontSize(), static_cast<float>(Screens::PlayerInfo::NAME_MIN_SIZE)) << name.text;
    }
    EXPECT_EQ(hud.playerInfo(0)->m_nameTxt->text, "MAXIMILI\u2026");
    // The opponent's turn banner comes once the pop-up has made way, and the check reads it.
    auto& banner = *hud.m_banner;
    bool bannerOverPopUp = false;
    ASSERT_TRUE(RunUntil([&] {
        bannerOverPopUp |= banner.isShowing() && !hud.ScorePopUps().empty();
        return banner.isShowing() && banner.m_animator->stateTime() > 0.35f;
    }, 10.0));
    EXPECT_FALSE(bannerOverPopUp) << "the turn banner swept over a score pop-up";
    Look("match-turn-banner");
    ASSERT_TRUE(RunUntil([] { return ActivePopup<WinPopup>() || ActivePopup<LosePopup>(); }, LONGEST_MATCH));
    RunFor(2.5); // the stars have fallen, the score boxes are filled
    Look(ActivePopup<WinPopup>() ? "win" : "lose");
    score.End();
}

TEST_P(ScreenLayoutTest, EveryScreenOfAPlayerWhoOwnsEverything) {
    SaveAStressedPlayer(true);
    player = "owner";
    LaunchDrawingOnDemand();
    WalkFromTheMenu();
}

// Below the world tournament's rank: the desk with its world tab locked, then a won tournament
// match and its champion's popup, with the flag the desk showed.
TEST_P(ScreenLayoutTest, TheTournamentDeskBelowTheWorldRankAndAChampion) {
    {
        GameConfig config;
        GameDatas datas(config);
        datas.LoadDatas();
        datas.SetPlayerName("MAXIMILIANUSWX");
        datas.SetSelectedFederationIndex(7);
        datas.SetSoftCurrency(1234567);
        datas.SetPlayerRank(8);
        datas.SetTournamentIsUnlocked(true);
        datas.SaveDatas();
    }
    player = "champion";
    LaunchDrawingOnDemand();
    ASSERT_TRUE(AtTheMenuReady());
    ASSERT_TRUE(TapWhenReady(CurrentPanel<MainPanel>()->m_tournamentBtn.get()));
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<Screens::TournamentPanel>() != nullptr; }, 3.0));
    auto& desk = *CurrentPanel<Screens::TournamentPanel>();
    ASSERT_TRUE(RunUntil([&] { return desk.CanClick() && Datas().lastRndOpponentFederationIndex() != -1; }, 8.0));
    RunFor(SETTLE);
    ASSERT_TRUE(desk.m_lockWorldTournamentBlackVeilGO->activeInHierarchy()) << "the world tab is locked";
    Look("tournament-world-locked");

    // A weak opponent, so that the bot's win is certain: every one of its throws is a bad one.
    auto& game = ApplicationManager::config().game;
    game.DifficultyDatasArray[static_cast<std::size_t>(LevelDifficulty::Hard)].throwChance = {100, 0, 0, 0};
    ASSERT_TRUE(TapWhenReady(desk.m_playBtn.get()));
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<MainPanel>() && CurrentPanel<MainPanel>()->enemyFound(); }, 20.0));
    ASSERT_TRUE(TapWhenReady(CurrentPanel<MainPanel>()->m_startBtn.get()));
    Engine::GameObject::Create("Bot").AddComponent<BotPlayer>().skill = 0.9f;
    WinPopup* win = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (win = ActivePopup<WinPopup>()) != nullptr; }, LONGEST_MATCH));
    RunFor(2.5); // the stars have fallen, the score boxes are filled
    ASSERT_TRUE(win->m_topTournamentContainer->activeSelf());
    Look("champion");
}

TEST_P(ScreenLayoutTest, TheMoneyBonusStage) {
    {
        GameConfig config;
        GameDatas datas(config);
        datas.LoadDatas();
        datas.SetPlayerName("MAXIMILIANUSWX");
        datas.SetSoftCurrency(1234567);
        datas.SetLevelProgression(4);
        datas.SaveDatas();
    }
    player = "bonus";
    LaunchDrawingOnDemand();
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<Screens::MoneyBonusPanel>() != nullptr && !FadeCovers(); }, 40.0));
    ASSERT_TRUE(RunUntil([] { return Manager().canInput; }, 10.0));
    RunFor(0.5);
    Look("bonus");
}

INSTANTIATE_TEST_SUITE_P(ThreePhones, ScreenLayoutTest,
                         ::testing::Values(glm::ivec2(1242, 2688), glm::ivec2(1080, 2340), glm::ivec2(1080, 1920)),
                         [](const auto& info) { return ProgramShotFixture::ShapeName(info.param); });

} // namespace
