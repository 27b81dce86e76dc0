// The push button's feedback, on the virtual clock, through real touches.
#include "support/TestListeners.h"
#include "UIFrameworkFixture.h"

#include "ui/ForceCheckRVForBonusLevel.h"
#include "ui/UISounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXMediationManager.h"

using namespace Zibbet;
using namespace Zibbet::UI;

class PushButtonTest : public UIFrameworkFixture {
protected:
    // The order counts: the scene needs a started application, or the initial scene would load
    // instead, and the panel needs the scene's manager. The last frame runs the newly shown panel
    // before a case reads it.
    void Open(bool enableAds = false) {
        StartApplication(enableAds);
        BuildMainScene();
        panel = ui->OpenPanel<ButtonsPanel>();
        runner->StepFrames(1);
    }
    static void MakeRewardedAdAvailable() {
        Moxitune::MXMediationManager::Instance()->SetSdkInitialized(true);
        Moxitune::MXMediation::Callbacks().OnInterstitialAdLoaded.Invoke({});
    }
    static bool VeilShown(const PushButton& button) { return button.m_blackVeil->activeSelf(); }
    // The press and the pulse scale this inner transform, so tests read it rather than the
    // button's own.
    static glm::vec2 BodyScale(const PushButton& button) { return button.m_animationTransform->scale; }
    bool ClickSoundPlaying() const { return UISounds::singleton()->m_clicSound->isPlaying(); }

    ButtonsPanel* panel = nullptr;
};

TEST_F(PushButtonTest, AClickPlaysTheWholeFeedback) {
    Open();
    PushButton& button = *panel->plain.get();
    int heard = 0;
    TestSupport::KeepForTest(button.onClick.Add([&] { ++heard; }));
    ASSERT_NE(UISounds::singleton(), nullptr) << "the scene's sounds registered on their first frame";
    EXPECT_FALSE(ClickSoundPlaying());

    Hold(button);
    // Long enough for the shrink to finish, as the scale is compared with its final value.
    runner->RunFor(0.15);
    EXPECT_NEAR(BodyScale(button).x, PushButton::PRESSED_SCALE, 1e-3) << "pressed: shrunk to 0.85";
    EXPECT_EQ(heard, 0) << "nothing happens before the finger is lifted";

    Release();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Count("Buttons_PlainBtn clicked"), 1);
    EXPECT_EQ(haptics, 1);
    EXPECT_TRUE(ClickSoundPlaying());
    runner->RunFor(0.3);
    EXPECT_NEAR(BodyScale(button).x, 1.0f, 1e-3) << "bounced back to its size";

    button.InvokeOnClick();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(Count("Buttons_PlainBtn clicked"), 1) << "listeners only: no event";
    EXPECT_EQ(haptics, 1) << "and no haptic tick";

    Engine::Haptics::SetEnabled(false);
    button.Click();
    EXPECT_EQ(haptics, 1) << "the global switch silences the haptics";
    // The switch is global, so it is turned back on rather than left off for later tests.
    Engine::Haptics::SetEnabled(true);
    button.ResetOnClick();
    button.Click();
    // Three listener calls: the tap, InvokeOnClick and the Click with haptics off. The last Click
    // came after the reset and adds none.
    EXPECT_EQ(heard, 3) << "ResetOnClick dropped the listener";
}

TEST_F(PushButtonTest, NotInteractableShowsTheVeilAndIgnoresTouches) {
    Open();
    PushButton& button = *panel->plain.get();
    button.SetInteractable(false);
    EXPECT_FALSE(button.isInteractable());
    EXPECT_TRUE(VeilShown(button));
    Tap(button);
    EXPECT_EQ(Count("Buttons_PlainBtn clicked"), 0);
    EXPECT_NEAR(BodyScale(button).x, 1.0f, 1e-3) << "no press feedback either";
    button.SetInteractable(true);
    EXPECT_FALSE(VeilShown(button));
    Tap(button);
    EXPECT_EQ(Count("Buttons_PlainBtn clicked"), 1);
}

TEST_F(PushButtonTest, HoldToRepeatFollowsTheVirtualClock) {
    Open();
    PushButton& button = *panel->hold.get();
    // State at the moment of one repeat, copied inside the listener because the sound and the
    // counter move on afterwards.
    struct Repeat {
        double time;
        bool soundPlaying;
        int haptics;
    };
    std::vector<Repeat> repeats;
    TestSupport::KeepForTest(button.onClick.Add([&] { repeats.push_back({world->time().time, ClickSoundPlaying(), haptics}); }));

    Hold(button);
    // The finger went down during the press frame, whose time counts towards the hold.
    const double pressed = world->time().time - runner->frameTime();
    EXPECT_TRUE(button.isHolding());
    runner->RunFor(1.0);
    // Counted before the release, since lifting the finger may add a click whose gap is not set by
    // the repeat interval. The gap checks stop at this number; the sound and haptics checks cover
    // the whole list.
    const std::size_t whileHeld = repeats.size();
    Release();
    EXPECT_FALSE(button.isHolding());

    // With a 0.5 s delay and a 0.1 s interval, one second has room for repeats near 0.5, 0.6, 0.7,
    // 0.8 and 0.9 s. Each may slip by up to a frame, so the test asks for four.
    ASSERT_GE(whileHeld, 4u);
    const double frame = runner->frameTime();
    EXPECT_GE(repeats[0].time - pressed, 0.5 - 1e-6) << "not before the hold delay";
    EXPECT_LE(repeats[0].time - pressed, 0.5 + frame + 1e-6) << "on the first frame after it";
    for (std::size_t i = 1; i < whileHeld; ++i) {
        // A repeat can only fire on a frame, so a gap may exceed 0.1 s by one frame but must not
        // fall short of it; the 1e-6 absorbs rounding.
        const double gap = repeats[i].time - repeats[i - 1].time;
        EXPECT_GE(gap, 0.1 - 1e-6) << i;
        EXPECT_LE(gap, 0.1 + frame + 1e-6) << i;
    }
    for (std::size_t i = 0; i < repeats.size(); ++i)
        EXPECT_TRUE(repeats[i].soundPlaying) << "each repeat plays the click " << i;
    EXPECT_EQ(haptics, static_cast<int>(repeats.size())) << "and ticks the haptics";
    EXPECT_EQ(Count("Buttons_HoldBtn clicked"), static_cast<int>(repeats.size()));

    const std::size_t afterRelease = repeats.size();
    runner->RunFor(0.5);
    EXPECT_EQ(repeats.size(), afterRelease) << "lifting the finger stops the repeats";
}

TEST_F(PushButtonTest, HoldingEndsWhenTheButtonIsGreyedOrTheAppPauses) {
    Open();
    PushButton& button = *panel->hold.get();
    Hold(button);
    button.SetInteractable(false);
    EXPECT_FALSE(button.isHolding());
    // The finger is lifted before the second part, so that the next Hold begins with a fresh
    // touch.
    held.reset();
    Finger(Engine::TouchPhase::Ended, CentreOf(button));

    button.SetInteractable(true);
    Hold(button);
    world->SetPaused(true);
    EXPECT_FALSE(button.isHolding());
    // held is still set, so after the resume a stationary finger keeps being reported. It must not
    // restart the hold or add a click.
    world->SetPaused(false);
    const int clicks = Count("Buttons_HoldBtn clicked");
    runner->RunFor(1.0);
    EXPECT_EQ(Count("Buttons_HoldBtn clicked"), clicks);
}

TEST_F(PushButtonTest, AnAdButtonFollowsRewardedAvailabilityWithoutBeingShownAgain) {
    Open(true);
    PushButton& ad = *panel->ad.get();
    EXPECT_TRUE(ad.m_adButton);
    EXPECT_FALSE(ad.isInteractable()) << "no rewarded advertisement yet";
    EXPECT_FALSE(ad.isAdAvailable());
    EXPECT_TRUE(VeilShown(ad));
    EXPECT_EQ(Count("Offered Rewarded Video"), 1) << "offered once, when shown";
    Tap(ad);
    EXPECT_EQ(Count("Buttons_AdBtn clicked"), 0);

    MakeRewardedAdAvailable();
    // Availability is polled, so a full interval has to pass before the button hears of the loaded
    // advertisement.
    runner->RunFor(ApplicationManager::REWARDED_POLL_INTERVAL + 0.1);
    EXPECT_TRUE(ad.isInteractable()) << "the availability notification re-enabled it";
    EXPECT_TRUE(ad.isAdAvailable());
    EXPECT_FALSE(VeilShown(ad));
    EXPECT_EQ(Count("Offered Rewarded Video"), 1) << "it was not shown again";
    Tap(ad);
    EXPECT_EQ(Count("Buttons_AdBtn clicked"), 1);

    Engine::Reachability::SetOverride(false);
    runner->RunFor(ApplicationManager::REWARDED_POLL_INTERVAL + 0.1);
    EXPECT_FALSE(ad.isInteractable());
    EXPECT_TRUE(VeilShown(ad));

    // The wish is set to false while offline, then the network override is removed and the state
    // worked out again. Availability alone cannot re-enable the button: both conditions have to
    // hold.
    ad.SetInteractable(false);
    Engine::Reachability::SetOverride(std::nullopt);
    ad.UpdateInteractableState();
    EXPECT_FALSE(ad.isInteractable()) << "the screen's own wish still counts";
}

TEST_F(PushButtonTest, ForceCheckFollowsAvailabilityEveryFrame) {
    Open(true);
    PushButton& ad = *panel->ad.get();
    {
        Engine::ConstructionScope scope;
        Engine::GameObject::Create("ForceCheck", &ad.transform()).AddComponent<ForceCheckRVForBonusLevel>();
    }
    MakeRewardedAdAvailable();
    runner->StepFrames(1);
    EXPECT_TRUE(ad.isInteractable()) << "on the next frame, before any notification";
}

TEST_F(PushButtonTest, ShineAndPulseRunOnlyWhileInteractable) {
    Open();
    PushButton& lively = *panel->lively.get();
    Engine::UI::RectTransform& shine = lively.m_shineImage->rectTransform();
    // At rest the strip's anchored x is minus half its own width: a strip 100 units wide waits at
    // -50.
    const float restX = -shine.size().x * 0.5f;
    EXPECT_FLOAT_EQ(shine.anchoredPosition.x, restX);

    std::vector<float> xs, scales;
    // Both effects return to where they began, so single readings could miss them; the largest
    // value over 120 frames shows that they moved.
    for (int i = 0; i < 120; ++i) {
        runner->StepFrames(1);
        xs.push_back(shine.anchoredPosition.x);
        scales.push_back(BodyScale(lively).x);
    }
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), restX + 200.0f) << "the strip sweeps across";
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.02f) << "the button pulses";

    lively.SetInteractable(false);
    // Read with no frame in between: greying resets the strip and the scale at once.
    EXPECT_FLOAT_EQ(shine.anchoredPosition.x, restX);
    EXPECT_FLOAT_EQ(BodyScale(lively).x, 1.0f);
    runner->RunFor(3.0);
    EXPECT_FLOAT_EQ(shine.anchoredPosition.x, restX) << "no delayed start after it was greyed";
    EXPECT_FLOAT_EQ(BodyScale(lively).x, 1.0f);
}

TEST_F(PushButtonTest, HideAndShowFadeTheButtonAndItsTouches) {
    Open();
    PushButton& button = *panel->plain.get();
    // Touches go off at once, while the alpha takes the full 0.3 s to reach zero.
    button.Hide(0.3f);
    EXPECT_FALSE(button.isInteractable());
    EXPECT_FALSE(button.m_fadeGroup->blocksRaycasts);
    runner->RunFor(0.35);
    EXPECT_FLOAT_EQ(button.m_fadeGroup->alpha, 0.0f);

    button.Show(0.3f);
    EXPECT_TRUE(button.isInteractable());
    EXPECT_TRUE(button.m_fadeGroup->blocksRaycasts);
    // Half of the 0.3 s fade, so the alpha must lie strictly between its ends; another 0.2 s
    // passes the end.
    runner->RunFor(0.15);
    EXPECT_GT(button.m_fadeGroup->alpha, 0.0f);
    EXPECT_LT(button.m_fadeGroup->alpha, 1.0f);
    runner->RunFor(0.2);
    EXPECT_FLOAT_EQ(button.m_fadeGroup->alpha, 1.0f);

    // A duration of zero applies the alpha without waiting for a frame.
    button.Fade(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(button.m_fadeGroup->alpha, 0.5f) << "its own canvas group is the fade group";
}

TEST_F(PushButtonTest, TextAndIconReachEveryLabelAndImage) {
    Open();
    PushButton& button = *panel->plain.get();
    button.SetText("GO");
    EXPECT_EQ(button.text(), "GO");
    EXPECT_EQ(button.m_texts.front()->text, "GO");
    button.SetTextColor({1, 0, 0, 1});
    EXPECT_EQ(button.textColor(), glm::vec4(1, 0, 0, 1));

    // Follows from the button having been built without a sprite; SetIcon shows or hides the image
    // by whether it is given one.
    EXPECT_FALSE(button.m_icons.front()->gameObject().activeSelf()) << "no sprite: the icon is hidden";
    const auto star = Engine::UI::ProceduralSprites::Star(64);
    button.SetIcon(star);
    EXPECT_EQ(button.icon(), star);
    EXPECT_TRUE(button.m_icons.front()->gameObject().activeSelf());
    button.SetIconColor({0, 1, 0, 1});
    EXPECT_EQ(button.iconColor(), glm::vec4(0, 1, 0, 1));
    button.SetIcon(nullptr);
    EXPECT_FALSE(button.m_icons.front()->gameObject().activeSelf());
}
