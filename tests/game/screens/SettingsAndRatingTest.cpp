/*
 * Drives the settings popup and the rating prompt by calling their handlers directly, then checks
 * the saved data, the menu and the platform services behind them. The rating tests go through one
 * shared RatePrompt, which decides from launches, elapsed time and earlier answers whether the
 * popup may open; the wall clock is moved forward to get past its waits. The last test ends
 * matches to see when the store's own review is asked for. Haptics and the store outcome are
 * static state, so the tests that change them set them back.
 */
#include "MenuFixture.h"
#include "support/FinishMatch.h"

#include "screens/missions/PlayerSumupDisplay.h"
#include "screens/menu/RatingPopup.h"
#include "screens/menu/SelectFlagPopup.h"
#include "screens/menu/SettingsPopup.h"

#include "core/AppReview.h"
#include "core/SocialLinks.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/StoreReview.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using namespace Zibbet::Scene::MainScene::UI;
using Zibbet::ApplicationManager;
using Zibbet::RatePrompt;

class SettingsAndRatingTest : public MenuFixture {
protected:
    // Dereferences what OpenPopup returns, so T has to be a popup the main scene can open.
    template <class T> T& Open() { return *scene.ui->OpenPopup<T>(); }
};

TEST_F(SettingsAndRatingTest, SettingsNameFlagAndVibration) {
    // The name is saved by the start-up callback, before the popup is opened and fills its field
    // from it.
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) { datas.SetPlayerName("JO"); });
    auto& settings = Open<SettingsPopup>();
    EXPECT_EQ(settings.m_miniFlagImg->color.a, 0.0f) << "no flag chosen: no flag shown";
    EXPECT_EQ(settings.m_inputNameField->text(), "JO");

    settings.OnClickInput();
    EXPECT_EQ(settings.m_inputNameField->text(), "");
    settings.m_inputNameField->InsertText("kim");
    EXPECT_EQ(settings.m_inputNameField->text(), "KIM") << "upper case while typing";
    // SetName stores the name in upper case by itself, without the field's help, and passes it on
    // to the player display in the menu.
    settings.SetName("kim");
    EXPECT_EQ(ApplicationManager::datas().playerName(), "KIM");
    EXPECT_EQ(Menu().m_playerInfoDisplay->m_playerNameTxt->text, "KIM") << "the menu follows";
    settings.SetName("");
    EXPECT_EQ(ApplicationManager::datas().playerName(), "KIM") << "an empty entry keeps the name";

    // All the checks below are relative to this starting value. If vibration starts on, one click
    // leaves it off in the saved data and in the haptics, and the label reads "VIBRATION : OFF".
    const bool vibration = ApplicationManager::datas().isVibrationActive();
    settings.OnClickVibration();
    EXPECT_EQ(ApplicationManager::datas().isVibrationActive(), !vibration);
    EXPECT_EQ(Engine::Haptics::enabled(), !vibration);
    EXPECT_EQ(settings.m_vibrationText->text, std::string("VIBRATION : ") + (vibration ? "OFF" : "ON"));
    settings.OnClickVibration();
    // The haptics switch is not tied to this test's world, so it is left on for the tests that
    // follow.
    Engine::Haptics::SetEnabled(true);

    settings.OnClickFlag();
    ASSERT_NE(dynamic_cast<SelectFlagPopup*>(scene.ui->activePopup()), nullptr);
    // Picking a territory saves the choice; the settings popup opened next shows it, with the
    // flag's alpha going from 0 to 1.
    dynamic_cast<SelectFlagPopup*>(scene.ui->activePopup())->OnClickTerritory(2);
    auto& again = Open<SettingsPopup>();
    EXPECT_EQ(again.m_miniFlagImg->color.a, 1.0f);
    EXPECT_NE(again.m_miniFlagImg->sprite, nullptr);
}

TEST_F(SettingsAndRatingTest, RatingStepsAndTheirBackActions) {
    StartApplication();
    auto& prompt = RatePrompt::Instance();
    // With no launches required, only the cool-down and the player's answer can hold the prompt
    // back in this test.
    prompt.minimumLaunchCount = 0;
    int storeVisits = 0;
    // Only openings of the store page are counted; other links pass by uncounted.
    auto visits = Engine::ExternalLinks::OnOpenRequested.Add([&](const std::string& url) {
        if (url == Zibbet::SocialLinks::Current().storePage)
            ++storeVisits;
    });
    prompt.Init();

    auto& rating = Open<RatingPopup>();
    EXPECT_FALSE(rating.onRateStep());
    scene.ui->Back();
    EXPECT_TRUE(rating.gameObject().activeSelf()) << "not closable by the UI's back";
    rating.OpenRatePanel();
    EXPECT_TRUE(rating.onRateStep());
    EXPECT_TRUE(rating.seq.IsActive()) << "the stars pop in a loop";
    // The popup's own back action does close it, unlike the UI's back above. On the rate step it
    // postpones, so the prompt is not finished and may return after the cool-down.
    rating.OnBackAction();
    EXPECT_FALSE(rating.gameObject().activeSelf());
    EXPECT_FALSE(rating.seq.IsActive()) << "closing ends the star loop";
    EXPECT_FALSE(prompt.finished()) << "back on the rate step postpones";
    EXPECT_FALSE(prompt.ConditionsMet()) << "within the cool-down";
    RunFor(1.0);
    // Nine hours on is one hour past the cool-down, without having to run the frames in between.
    world->wallClock().SetNow(Engine::WallClock::Utc() + std::chrono::hours(9), world->time().unscaledTime);
    EXPECT_TRUE(prompt.ConditionsMet()) << "after the 8-hour cool-down";

    auto& again = Open<RatingPopup>();
    EXPECT_FALSE(again.onRateStep()) << "each opening starts with the like step";
    again.OpenRatePanel();
    // Agreeing records the rating box, opens the store page once and finishes the prompt, after
    // which it no longer shows.
    again.YesRateButtonPressed();
    EXPECT_EQ(ApplicationManager::datas().rateboxShown(), 1);
    EXPECT_EQ(storeVisits, 1);
    EXPECT_TRUE(prompt.finished());
    EXPECT_FALSE(prompt.ShowIfConditionsMet());
}

TEST_F(SettingsAndRatingTest, BackOnTheLikeStepIsANo) {
    StartApplication();
    auto& rating = Open<RatingPopup>();
    // On the first step the same back action finishes the prompt for good, where on the rate step
    // it only postponed it.
    rating.OnBackAction();
    EXPECT_FALSE(rating.gameObject().activeSelf());
    EXPECT_TRUE(RatePrompt::Instance().finished());
}

TEST_F(SettingsAndRatingTest, ThePromptWaitsForItsConditionsAndShowsOurWindow) {
    StartApplication();
    auto& prompt = RatePrompt::Instance();
    prompt.minimumLaunchCount = 2;
    prompt.Configure({});
    // Each Init counts as a launch. After this one there is 1 of the 2 required; the second call
    // below fills the count, which leaves only the two-minute wait.
    prompt.Init();
    EXPECT_FALSE(prompt.ShowIfConditionsMet()) << "one launch, and not two minutes yet";
    prompt.Init(); // a second launch
    EXPECT_FALSE(prompt.ShowIfConditionsMet()) << "still within two minutes of the launch";
    world->wallClock().SetNow(Engine::WallClock::Utc() + std::chrono::minutes(3), world->time().unscaledTime);
    EXPECT_TRUE(prompt.ShowIfConditionsMet());
    EXPECT_NE(dynamic_cast<RatingPopup*>(scene.ui->activePopup()), nullptr) << "the main scene gave it our popup";
}

TEST_F(SettingsAndRatingTest, TheFifthWinsReviewFollowsItsSwitchAndTheStoreOutcome) {
    StartApplication();
    auto* review = Manager().gameObject().GetComponent<Zibbet::AppReview>();
    ASSERT_NE(review, nullptr);
    // ticket and flow are what the store is told to answer; the last two fields are what the game
    // is expected to ask for and launch. With the switch at 0 both are zero, however willing the
    // store is.
    struct Case {
        int appReview;
        bool ticket, flow;
        int ticketsAsked, flowsLaunched;
    };
    for (const Case& c : {Case{0, true, true, 0, 0}, Case{1, false, true, 1, 0}, Case{1, true, false, 1, 1},
                          Case{1, true, true, 1, 1}}) {
        SCOPED_TRACE("appReview " + std::to_string(c.appReview));
        ApplicationManager::config().game.appReview = c.appReview;
        Engine::StoreReview::SetOutcome(c.ticket, c.flow);
        // The store's counters run on from case to case, so each case compares the difference from
        // these readings.
        const int tickets = Engine::StoreReview::ticketsIssued();
        const int flows = Engine::StoreReview::flowsLaunched();
        // Four levels done before the match make this win the fifth.
        ApplicationManager::datas().SetTotalLevelDoneCount(4);
        Zibbet::Testing::FinishMatch(Manager(), true); // the fifth win asks for a review
        RunFor(0.5);
        EXPECT_EQ(Engine::StoreReview::ticketsIssued(), tickets) << "a second first";
        // That makes 1.1 s since the match ended, just past the one-second wait that had not run
        // out at 0.5 s.
        RunFor(0.6);
        // A refused request issues no ticket. In the case {1, false, true, 1, 0} one is asked for,
        // yet the counter must not move, and no flow follows.
        EXPECT_EQ(Engine::StoreReview::ticketsIssued() - tickets, c.ticket ? c.ticketsAsked : 0);
        EXPECT_EQ(Engine::StoreReview::flowsLaunched() - flows, c.flowsLaunched);
        EXPECT_FALSE(review->hasTicket()) << "the ticket is dropped once the flow ends";
    }
    // The outcome is shared by the whole program, so the willing store is put back for later
    // tests.
    Engine::StoreReview::SetOutcome(true, true);
}

} // namespace
