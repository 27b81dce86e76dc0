// The game's own road from start-up to a match and back: the initial scene with the application
// core, the publisher modules and their loading screen, then the main menu with the first level
// behind it; a tap starts the match once the opponent is found, a bot throws, and the menu comes
// back with the next level loaded.
#include "MenuFixture.h"

#include "screens/endmatch/LosePopup.h"
#include "screens/endmatch/WinPopup.h"

#include "core/MathHelper.h"
#include "devkit/BotPlayer.h"
#include "publisher/MXPublisherModules.h"
#include "publisher/core/MXLoadingScreen.h"
#include "publisher/services/MXCrosspromo.h"
#include "screens/shop/ShopV2Panel.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputPointers.h"
#include "engine/ui/Text.h"

namespace {

using Zibbet::Scene::MainScene::UI::LosePopup;
using Zibbet::Scene::MainScene::UI::WinPopup;

// Runs the real scenes on the fixture's world. The fixture's scene stays unfilled until the second
// scene has been built, so a test has to wait for scene.ui before it asks for a panel.
class ProgramFlowTest : public MenuFixture {
protected:
    // Puts both scenes under their indexes and has to run before LoadScene(0). The tests load only
    // index 0 themselves; index 1 is reached by the loading that scene 0 starts. Both builders
    // capture the fixture, which therefore has to outlive the world's use of them.
    void RegisterScenes() {
        world->RegisterScene(0, "InitScene", [this](Engine::Scene&) {
            // The component gets the address of the fixture's own assets, so they must stay alive
            // as long as the application core does.
            Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
                &assets;
            Moxitune::MXPublisherModules::CreateAll();
            Engine::GameObject::Create("Loading").AddComponent<Moxitune::MXLoadingScreen>();
        });
        world->RegisterScene(1, "MainScene", [this](Engine::Scene&) {
            // Building the scene fills the fixture's handle; from here on Menu(), Manager() and
            // Current() have something to look into.
            scene = Zibbet::Scene::MainScene::UI::MainSceneBuilder::Build();
        });
    }
    // Presses and releases at the middle of the target's rectangle, with a frame after each so
    // that the UI sees two separate states. The position is read once, before the press, so a
    // button that is still sliding has to come to rest first. The target needs a RectTransform,
    // and both touches carry the same finger number so that they form one tap.
    void TapByInput(const Engine::Component& target, int finger) {
        const glm::vec2 centre = target.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
        auto& input = world->GetSystem<Engine::InputSystem>();
        input.InjectTouch(finger, Engine::TouchPhase::Began, centre);
        StepFrames(1);
        input.InjectTouch(finger, Engine::TouchPhase::Ended, centre);
        StepFrames(1);
    }
};

TEST_F(ProgramFlowTest, LoadingScreenThenMenuThenAMatchAndBackToTheMenuWithTheNextLevel) {
    // Has the UI take its pointers from the input system, where TapByInput injects its touches. It
    // has to be set before the first tap.
    world->GetSystem<Engine::UI::UISystem>().SetPointerSource(Engine::UI::InputPointers());
    RegisterScenes();
    world->LoadScene(0);
    // The order in the condition matters: scene.ui is empty while the loading screen is up, and
    // only once it is set may a panel be looked for.
    ASSERT_TRUE(RunUntil([this] { return scene.ui && Current<MainPanel>(); }, 15.0)) << "the menu opens after loading";
    // Counted here and again at the end: one showing after loading, two after the match.
    EXPECT_EQ(Count(MainPanel::MAIN_MENU_EVENT), 1);
    const auto tap = [this](const Engine::Component& button) { TapByInput(button, 6); };
    CloseDailyRewards(tap);
    // The menu may be up before its level is, so the level gets two more seconds to appear.
    ASSERT_TRUE(RunUntil([this] { return Manager().CurrentLevel() != nullptr; }, 2.0));
    EXPECT_EQ(Manager().CurrentLevelIndex(), 0) << "the first campaign level waits behind the menu";

    // This tap comes too early on purpose: the menu must still be the current panel after it. The
    // second tap, after WaitForOpponent, is the one that starts the match.
    TapByInput(*Menu().m_startBtn, 3);
    EXPECT_NE(Current<MainPanel>(), nullptr) << "no start before the opponent is found";
    ASSERT_TRUE(WaitForOpponent());
    TapByInput(*Menu().m_startBtn, 4);
    ASSERT_NE(Current<GamePanel>(), nullptr);

    // The bot's throws decide the match, and the result is not fixed in advance, so everything
    // below has to hold for a win as well as for a loss.
    Engine::GameObject::Create("Bot").AddComponent<Zibbet::BotPlayer>().skill = 0.9f;
    ASSERT_TRUE(RunUntil([this] { return scene.ui->activePopup() != nullptr; }, 180.0)) << "the result shows";
    // The player collects the win's coins, or turns the retry down.
    Zibbet::UI::PushButton* next = nullptr;
    // Taken now because the popup is gone by the time the coins are checked.
    const bool won = dynamic_cast<WinPopup*>(scene.ui->activePopup()) != nullptr;
    // The popup is looked up afresh on each poll. As long as neither kind is active, or its button
    // is hidden or not yet clickable, the wait goes on; when it succeeds, next holds the button to
    // tap.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* win = dynamic_cast<WinPopup*>(scene.ui->activePopup());
            auto* lose = dynamic_cast<LosePopup*>(scene.ui->activePopup());
            next = win ? win->m_VIPCollectBtn.get() : lose ? lose->m_noThanksBtn.get() : nullptr;
            return next && next->gameObject().activeInHierarchy() && next->isInteractable();
        },
        10.0));
    RunFor(3.0); // the gauge fills and the buttons slide in
    TapByInput(*next, 5);
    ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr; }, 15.0)) << "and leads back to the menu";
    CloseDailyRewards(tap); // the first day's prize is still due
    if (won) {
        EXPECT_GT(Zibbet::ApplicationManager::datas().softCurrency(), 0u);
        RunFor(2.0);
        // The expected text is made from the saved balance with three digits settings passed to
        // the same helper, so the check does not depend on how many coins a win pays.
        const auto* bar = scene.ui->GetTopCanvas<Zibbet::MoneyTopCanvas>();
        EXPECT_EQ(bar->m_coinText->text, Zibbet::Helpers::MathHelper::ConvertToEngineeringNotation(
                                             Zibbet::ApplicationManager::datas().softCurrency(), 3, 3))
            << "the win's coins are on the bar";
    }
    EXPECT_EQ(Count(MainPanel::MAIN_MENU_EVENT), 2);
    EXPECT_TRUE(scene.ui->previousPanels().Count() == 0) << "the menu is the root again";
    const auto& datas = Zibbet::ApplicationManager::datas();
    // Exactly one result was recorded: 1 + 0 after a win, 0 + 1 after a loss. The next line turns
    // that into level index 1 or 0.
    EXPECT_EQ(datas.gameWonCount() + datas.gameLostCount(), 1u);
    const int expected = datas.gameWonCount() == 1 ? 1 : 0; // a win moves the campaign on
    ASSERT_TRUE(RunUntil([this] { return Manager().CurrentLevel() != nullptr; }, 2.0));
    EXPECT_EQ(Manager().CurrentLevelIndex(), expected);
    EXPECT_TRUE(scene.ui->GetTopCanvas<Zibbet::MoneyTopCanvas>()->Visible());
    EXPECT_TRUE(WaitForOpponent()) << "and the next match can be started";
}

// With the cross-promotion on, the menu plays it each time it is shown and stops it when it goes;
// with it off, the menu never asks for it.
TEST_F(ProgramFlowTest, TheMenuPlaysTheCrossPromotionWhileItIsShownWhenItIsOn) {
    using Moxitune::MXCrosspromo;
    world->GetSystem<Engine::UI::UISystem>().SetPointerSource(Engine::UI::InputPointers());
    RegisterScenes();
    world->LoadScene(0);
    ASSERT_TRUE(RunUntil([this] { return scene.ui && Current<MainPanel>(); }, 15.0));
    const auto tap = [this](const Engine::Component& button) { TapByInput(button, 6); };
    CloseDailyRewards(tap);
    EXPECT_FALSE(MXCrosspromo::IsPlaying()) << "off by default";

    // The switch is thrown while the menu is already on screen, so nothing plays until the menu is
    // shown the next time.
    auto& game = Zibbet::ApplicationManager::config().game;
    game.showCrossPromo = true;
    const auto visitTheShop = [&] {
        TapByInput(*Menu().m_shopBtn, 7);
        ASSERT_NE(Current<Zibbet::Scene::MainScene::UI::ShopV2Panel>(), nullptr);
    };
    // The shop needs some time to leave, so the menu is polled for instead of being expected right
    // after the tap.
    const auto backToTheMenu = [&] {
        TapByInput(*Current<Zibbet::Scene::MainScene::UI::ShopV2Panel>()->m_backButton, 7);
        ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr; }, 3.0));
    };
    // This first visit only takes the menu away so that coming back shows it with the switch on.
    visitTheShop();
    EXPECT_FALSE(MXCrosspromo::IsPlaying());
    backToTheMenu();
    EXPECT_TRUE(MXCrosspromo::IsPlaying()) << "the menu shown plays it";
    EXPECT_TRUE(log.Contains("[MX Crosspromo] Cross-promotion shown"));
    visitTheShop();
    EXPECT_FALSE(MXCrosspromo::IsPlaying()) << "the menu gone stops it";
    EXPECT_TRUE(log.Contains("[MX Crosspromo] Cross-promotion hidden"));

    // Switched off while the shop is open, so the next showing of the menu is the first to see it.
    // The log is cleared because the line from the earlier showing would otherwise still be found.
    game.showCrossPromo = false;
    log.Clear();
    backToTheMenu();
    EXPECT_FALSE(MXCrosspromo::IsPlaying());
    EXPECT_FALSE(log.Contains("[MX Crosspromo] Cross-promotion shown"));
}

} // namespace
