// The screen rules of the UI manager, played through the main scene's real managers and buttons.
#include "support/TestListeners.h"
#include "UIFrameworkFixture.h"

#include "ui/ProcessingPopup.h"

#include "engine/ui/Text.h"

using namespace Zibbet;
using namespace Zibbet::UI;
using Engine::Log;

// Drives one UI manager through opens, closes and back presses, and checks after each step which
// panel is current, which popup is active, what the history holds and what is really shown. SetUp
// builds the main scene, so the tests on this fixture begin with MainPanel current, root and
// visible over an empty history. Some steps call the manager directly, others tap buttons or press
// the back key, so both routes must obey the same rules. The last test runs on the base fixture
// instead, because it registers its own screens with duplicates among them.
class UIManagerTest : public UIFrameworkFixture {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so the base one has to be called by hand. The
        // application is then started before the scene is built, and the tests read ui and scene
        // only after both.
        UIFrameworkFixture::SetUp();
        StartApplication();
        BuildMainScene();
    }
};

TEST_F(UIManagerTest, RegistrationHidesScreensAndTheSceneOpensTheMainMenuAsRoot) {
    EXPECT_EQ(ui->panels().size(), 5u);
    EXPECT_EQ(ui->popups().size(), 4u);
    EXPECT_EQ(ui->topCanvases().size(), 1u);
    EXPECT_EQ(ui->sceneManager(), scene);
    EXPECT_EQ(ApplicationManager::currentSceneManager(), scene);
    EXPECT_NE(ui->canvas(), nullptr);
    // Comparing "shown" with "is the current panel" checks both directions in one pass: the
    // current panel must be visible and the other four hidden.
    for (const auto& [type, panel] : ui->panels())
        EXPECT_EQ(Shown(*panel), panel.get() == ui->currentPanel()) << UITypeName(type);
    for (const auto& [type, popup] : ui->popups())
        EXPECT_FALSE(Shown(*popup)) << UITypeName(type);
    EXPECT_TRUE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible()) << "top canvases keep their authored visibility";

    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_EQ(ui->rootPanel(), &Panel<MainPanel>());
    EXPECT_EQ(Panel<MainPanel>().initCount, 1) << "InitMainPanel opens the main menu and initialises it";
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Panel<StatsPanel>().UIManager(), ui);
    EXPECT_EQ(Popup<LeaveGamePopup>().UIManager(), ui);
}

TEST_F(UIManagerTest, UnregisteredScreensAreReportedAndChangeNothing) {
    // Gives the failing calls below something to disturb: StatsPanel is current, MainPanel is in
    // the history and SettingsPopup is active. A call that closed or pushed anything before
    // finding its class missing would be caught by the checks in the loop.
    ui->OpenPanel<StatsPanel>();
    ui->OpenPopup<SettingsPopup>();
    const struct {
        const char* call;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"OpenPanel", [&] { EXPECT_EQ(ui->OpenPanel<ShopPanel>(), nullptr); }, "MainSceneUIManager - Do not have panel [ShopPanel]."},
        {"OpenPanelAllTime", [&] { ui->OpenPanelAllTime<ShopPanel>(); }, "MainSceneUIManager - Do not have panel [ShopPanel]."},
        {"ClosePanel", [&] { ui->ClosePanel<ShopPanel>(); }, "MainSceneUIManager - Do not have panel [ShopPanel]."},
        {"GetPanel", [&] { EXPECT_EQ(ui->GetPanel<ShopPanel>(), nullptr); }, "MainSceneUIManager - Do not have panel [ShopPanel]."},
        {"OpenPopup", [&] { EXPECT_EQ(ui->OpenPopup<UnknownPopup>(), nullptr); }, "MainSceneUIManager - Do not have popup [UnknownPopup]."},
        {"ClosePopup", [&] { ui->ClosePopup<UnknownPopup>(); }, "MainSceneUIManager - Do not have popup [UnknownPopup]."},
        {"GetPopup", [&] { ui->GetPopup<UnknownPopup>(); }, "MainSceneUIManager - Do not have popup [UnknownPopup]."},
        {"ShowTopCanvas", [&] { ui->ShowTopCanvas<UnknownTopCanvas>(); }, "MainSceneUIManager - Do not have topCanvas [UnknownTopCanvas]."},
        {"HideTopCanvas", [&] { ui->HideTopCanvas<UnknownTopCanvas>(); }, "MainSceneUIManager - Do not have topCanvas [UnknownTopCanvas]."},
        {"GetTopCanvas", [&] { ui->GetTopCanvas<UnknownTopCanvas>(); }, "MainSceneUIManager - Do not have topCanvas [UnknownTopCanvas]."},
    };
    for (const auto& c : cases) {
        // Several cases expect the same text, so without clearing, the message of an earlier call
        // would let a silent one pass.
        log.Clear();
        c.run();
        EXPECT_TRUE(log.Contains(Log::Level::Error, c.message)) << c.call;
        EXPECT_EQ(ui->currentPanel(), &Panel<StatsPanel>()) << c.call;
        EXPECT_EQ(History(), std::vector<std::string>{"MainPanel"}) << c.call;
        EXPECT_EQ(ui->activePopup(), &Popup<SettingsPopup>()) << c.call;
        EXPECT_TRUE(Shown(Panel<StatsPanel>()) && Shown(Popup<SettingsPopup>()) && !Shown(Panel<MainPanel>())) << c.call;
    }
}

TEST_F(UIManagerTest, StatisticsThenItsBackButtonReturnsToTheMenu) {
    // The history holds the class names of the panels left behind, not of the current one. Going
    // from MainPanel to StatsPanel therefore leaves just MainPanel in it, and going back takes
    // that entry out again.
    Tap(*Panel<MainPanel>().statsButton.get());
    EXPECT_EQ(ui->currentPanel(), &Panel<StatsPanel>()) << "a screen button opening a panel by class";
    EXPECT_EQ(History(), std::vector<std::string>{"MainPanel"});
    EXPECT_FALSE(Shown(Panel<MainPanel>()));

    Tap(*Panel<StatsPanel>().m_backButton.get());
    EXPECT_FALSE(Shown(Panel<StatsPanel>()));
    EXPECT_TRUE(Shown(Panel<MainPanel>()));
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(Count("Stats_BackBtn clicked"), 1);
}

TEST_F(UIManagerTest, BackAtTheRootAsksToLeaveDeclineKeepsTheMenuAcceptQuits) {
    // With an empty history and no popup open, back has nothing to close or return to, which is
    // what brings up the leave question.
    PressBackKey();
    LeaveGamePopup& leave = Popup<LeaveGamePopup>();
    ASSERT_TRUE(Shown(leave)) << "Escape is the back key; at the root it asks to leave";
    EXPECT_EQ(ui->activePopup(), &leave);
    EXPECT_TRUE(Shown(Panel<MainPanel>()));

    Tap(*leave.m_declineButton.get());
    EXPECT_FALSE(Shown(leave));
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_TRUE(Shown(Panel<MainPanel>()));
    EXPECT_FALSE(world->quitRequested());

    PressBackKey();
    ASSERT_TRUE(Shown(leave));
    PressBackKey();
    EXPECT_FALSE(Shown(leave)) << "back closes the confirmation like declining";
    EXPECT_FALSE(world->quitRequested());

    // The popup has been closed twice by now, so this opens it a third time. The reference taken
    // at the start still serves, because closing only hides the popup object.
    ui->Back();
    Tap(*leave.m_acceptButton.get());
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(UIManagerTest, BackFollowsItsOrderOfPrecedence) {
    // Stacks three things back can act on: a history entry, a popup and the overlay. Each Back
    // below must remove exactly one of them and leave those beneath it alone.
    ui->OpenPanel<StatsPanel>();
    ui->OpenPopup<SettingsPopup>();
    ui->OpenProcessingPopup("Loading ad");
    ProcessingPopup& processing = *ui->m_processingPopup.get();
    EXPECT_EQ(processing.m_message->text, "Loading ad");

    // Cleared so that both closing messages have to come from the Back that follows.
    log.Clear();
    ui->Back();
    EXPECT_FALSE(Shown(processing)) << "the overlay goes first";
    EXPECT_TRUE(log.Contains(Log::Level::Info, "processingPopup must close !!!"));
    EXPECT_TRUE(log.Contains(Log::Level::Info, "processingPopup closed !!!"));
    EXPECT_TRUE(Shown(Popup<SettingsPopup>()));

    ui->Back();
    EXPECT_FALSE(Shown(Popup<SettingsPopup>())) << "then the popup";
    EXPECT_EQ(ui->currentPanel(), &Panel<StatsPanel>());

    ui->Back();
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>()) << "then the history";
    // The third Back is spent on the one history entry, so the question asked at the root must not
    // appear yet.
    EXPECT_FALSE(Shown(Popup<LeaveGamePopup>()));
}

TEST_F(UIManagerTest, APanelMayVetoBackUnlessForced) {
    ui->OpenPanel<BusyPanel>();
    // The refused Back must also leave the history entry in place; if it used up MainPanel, the
    // forced Back after it would have no panel to return to.
    ui->Back();
    EXPECT_EQ(ui->currentPanel(), &Panel<BusyPanel>());
    ui->Back(true);
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_FALSE(Shown(Panel<BusyPanel>()));
}

TEST_F(UIManagerTest, ANonClosablePopupSurvivesBack) {
    ui->OpenPopup<RatingPopup>();
    PressBackKey();
    EXPECT_TRUE(Shown(Popup<RatingPopup>()));
    EXPECT_EQ(ui->activePopup(), &Popup<RatingPopup>());
    EXPECT_FALSE(Shown(Popup<LeaveGamePopup>())) << "the popup held back: no leave confirmation";
    // Passing true closes even a popup that holds out against back, and the active popup must be
    // cleared along with it.
    ui->CloseActivePopup(true);
    EXPECT_FALSE(Shown(Popup<RatingPopup>()));
    EXPECT_EQ(ui->activePopup(), nullptr);
}

TEST_F(UIManagerTest, OpeningPopupBClosesPopupA) {
    int closedA = 0;
    TestSupport::KeepForTest(Popup<SettingsPopup>().onClosed.Add([&] { ++closedA; }));
    std::vector<std::string> opened, closed;
    // Taking typeid of the dereferenced pointer gives the concrete class of the popup, not
    // AUIPopup, so the lists can be compared by class name and in order.
    auto openedId = AUIPopup::onPopupOpened.Add([&](AUIPopup* popup) { opened.push_back(UITypeName(typeid(*popup))); });
    auto closedId = AUIPopup::onPopupClosed.Add([&](AUIPopup* popup) { closed.push_back(UITypeName(typeid(*popup))); });

    ui->OpenPopup<SettingsPopup>();
    ui->OpenPopup<ShopPopup>();
    EXPECT_FALSE(Shown(Popup<SettingsPopup>()));
    EXPECT_TRUE(Shown(Popup<ShopPopup>()));
    EXPECT_EQ(ui->activePopup(), &Popup<ShopPopup>());
    EXPECT_EQ(closedA, 1) << "A was closed through Close()";
    EXPECT_EQ(opened, (std::vector<std::string>{"SettingsPopup", "ShopPopup"}));
    EXPECT_EQ(closed, std::vector<std::string>{"SettingsPopup"});

    ui->OpenPopup<ShopPopup>();
    EXPECT_EQ(opened.size(), 2u) << "an open popup is not opened again";
    // Both events belong to the class, not to this test's scene, and their callbacks write to
    // local vectors. Left subscribed, they would write to destroyed vectors when a later test
    // opens a popup. The checks above are EXPECTs, so a failure still reaches these lines.
    openedId.End();
    closedId.End();
}

TEST_F(UIManagerTest, APopupHidingItselfClearsTheActivePopupAndBringsThePanelBack) {
    ui->OpenPopup<ShopPopup>();
    Panel<MainPanel>().gameObject().SetActive(false); // a popup that covers the menu hides it
    Popup<ShopPopup>().gameObject().SetActive(false);  // and later closes by its own code
    EXPECT_EQ(ui->activePopup(), nullptr);
    // The panel was hidden directly and not through the manager, so it is still the current one.
    // When the active popup disappears, the manager shows the current panel again.
    EXPECT_TRUE(Shown(Panel<MainPanel>()));
    PressBackKey();
    EXPECT_TRUE(Shown(Popup<LeaveGamePopup>())) << "nothing stale stands between back and the root";
}

TEST_F(UIManagerTest, ClosingPopupsByClassAndTheActiveOne) {
    ui->OpenPopup<ShopPopup>();
    ui->ClosePopup<SettingsPopup>();
    EXPECT_EQ(ui->activePopup(), &Popup<ShopPopup>()) << "closing a hidden popup leaves the active one";
    ui->ClosePopup<ShopPopup>();
    EXPECT_EQ(ui->activePopup(), nullptr);
    EXPECT_FALSE(Shown(Popup<ShopPopup>()));

    ui->CloseActivePopup();
    EXPECT_EQ(ui->activePopup(), nullptr) << "nothing to close";
    ui->OpenPopup<SettingsPopup>();
    // The scene manager has a CloseActivePopup of its own, which must reach the same popup that
    // was opened through ui.
    scene->CloseActivePopup(false);
    EXPECT_FALSE(Shown(Popup<SettingsPopup>()));
}

TEST_F(UIManagerTest, HistoryAfterSetCurrentPanelAsRoot) {
    // The first call pushes MainPanel and the second pushes GamePanel, so MainPanel is now both
    // the current panel and the oldest history entry.
    ui->OpenPanel<GamePanel>();  // a match starts from the menu
    ui->OpenPanel<MainPanel>();  // and ends back in it
    EXPECT_EQ(History(), (std::vector<std::string>{"MainPanel", "GamePanel"}));
    // Drops both entries and makes the current panel the root without opening or closing it. With
    // GamePanel still in the history, the Back below would lead into the finished match.
    ui->SetCurrentPanelAsRoot();
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(ui->rootPanel(), &Panel<MainPanel>());
    EXPECT_FALSE(Shown(Panel<GamePanel>()));

    ui->Back();
    EXPECT_TRUE(Shown(Popup<LeaveGamePopup>())) << "back asks to leave instead of returning to the match";
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
}

TEST_F(UIManagerTest, ReopeningTheCurrentPanelPushesItsOwnClass) {
    // The panel being left and the panel being opened are the same object here, so hiding the old
    // one must not win over showing the new one.
    ui->OpenPanel<MainPanel>();
    EXPECT_TRUE(Shown(Panel<MainPanel>()));
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_EQ(History(), std::vector<std::string>{"MainPanel"});

    // Back then returns to the same panel instead of looking up an empty history.
    ui->Back();
    EXPECT_TRUE(Shown(Panel<MainPanel>()));
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_TRUE(History().empty());
    ui->Back();
    EXPECT_TRUE(Shown(Popup<LeaveGamePopup>()));
}

TEST_F(UIManagerTest, PanelsOpenWithOrWithoutHistoryAdditiveOrAllTheTime) {
    // The flags work together: the previous panel is hidden only if it goes onto the history and
    // the open is not additive. That is why the "no history" case leaves the menu shown although
    // additive is false.
    const struct {
        const char* name;
        bool pushHistory;
        bool additive;
        bool menuStillShown;
        std::vector<std::string> history;
    } cases[] = {
        {"default", true, false, false, {"MainPanel"}},
        {"additive", true, true, true, {"MainPanel"}},
        {"no history", false, false, true, {}},
    };
    for (const auto& c : cases) {
        ui->OpenPanel(typeid(StatsPanel), c.pushHistory, c.additive);
        EXPECT_EQ(ui->currentPanel(), &Panel<StatsPanel>()) << c.name;
        EXPECT_EQ(Shown(Panel<MainPanel>()), c.menuStillShown) << c.name;
        EXPECT_EQ(History(), c.history) << c.name;
        // Back to the menu as the root for the next case.
        Panel<StatsPanel>().gameObject().SetActive(false);
        // Opening without history does not hide the previous panel, as the last case shows, so
        // StatsPanel had to be hidden by hand first. SetCurrentPanelAsRoot then empties the
        // history that the first two cases leave behind.
        ui->OpenPanel(typeid(MainPanel), false, false);
        ui->SetCurrentPanelAsRoot();
    }
    // Shows the panel outside the navigation: it becomes neither the current panel nor a history
    // entry, so back takes no account of it.
    ui->OpenPanelAllTime<GamePanel>();
    EXPECT_TRUE(Shown(Panel<GamePanel>()));
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_TRUE(History().empty());
}

TEST_F(UIManagerTest, TheRootPanelCannotBeClosedByHand) {
    ui->ClosePanel<MainPanel>();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "MainSceneUIManager - You attempting to close manually the root panel"));
    EXPECT_TRUE(Shown(Panel<MainPanel>()));

    ui->OpenPanel<StatsPanel>();
    // MainPanel is no longer current but waits in the history. Closing it by class removes that
    // entry and does not touch StatsPanel.
    ui->ClosePanel<MainPanel>();
    EXPECT_TRUE(History().empty()) << "closing removes the class from the history";
    EXPECT_EQ(ui->currentPanel(), &Panel<StatsPanel>());
}

TEST_F(UIManagerTest, TopCanvasesShowAndHideByClass) {
    // The canvas starts out visible, so it is hidden first; otherwise a ShowTopCanvas that did
    // nothing would still pass.
    ui->HideTopCanvas<MoneyTopCanvas>();
    EXPECT_FALSE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible());
    EXPECT_EQ(ui->ShowTopCanvas<MoneyTopCanvas>(), ui->GetTopCanvas<MoneyTopCanvas>());
    EXPECT_TRUE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible());
}

TEST_F(UIFrameworkFixture, ASecondScreenOfTheSameClassIsRefusedAndTheFirstKept) {
    StartApplication();
    MainPanel* first = nullptr;
    {
        // The builder is destroyed at the end of this block, while ui and first are used after it,
        // so the manager and the screens have to outlive the builder.
        UIBuilder builder("DuplicateUI");
        ui = &builder.Manager<Scene::MainSceneUIManager>();
        first = &builder.Panel<MainPanel>();
        builder.Panel<MainPanel>();
        builder.Popup<SettingsPopup>();
        builder.Popup<SettingsPopup>();
    }
    EXPECT_TRUE(log.Contains(Log::Level::Error, "MainSceneUIManager - MainPanel is registered twice; the second one is ignored."));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "MainSceneUIManager - SettingsPopup is registered twice; the second one is ignored."));
    EXPECT_EQ(ui->panels().size(), 1u);
    // The panel count alone would not tell which of the two was kept; comparing with the pointer
    // to the first one does.
    EXPECT_EQ(ui->OpenPanel<MainPanel>(), first);
    EXPECT_NE(ui->OpenPopup<SettingsPopup>(), nullptr) << "the rest of the registration went on";
}
