// The developers' cheat menu through its buttons and sliders, on the real save.
#include "EndMatchFixture.h"

#include "screens/menu/CheatMenuCanvas.h"
#include "screens/hud/PerfectBanner.h"

#include "match/visuals/LevelScenery.h"

#include "engine/ui/Slider.h"

using Zibbet::Scene::MainScene::UI::CheatMenuCanvas;

namespace {

// Adds the cheat canvas to the screens of the end-of-match fixture. Each test still has to show it
// and then open the menu with its own button.
class CheatMenuCanvasTest : public EndMatchFixture {
protected:
    void AddScreens(Zibbet::UI::UIBuilder& builder) override { builder.TopCanvas<CheatMenuCanvas>(); }
};

TEST_F(CheatMenuCanvasTest, HiddenUntilItsShowButtonThenEveryButtonActsAndRelabels) {
    CheatMenuCanvas& cheats = *ui->ShowTopCanvas<CheatMenuCanvas>();
    EXPECT_FALSE(cheats.m_menuGO->activeSelf());
    Tap(*cheats.m_showBtn);
    ASSERT_TRUE(cheats.m_menuGO->activeSelf());

    EXPECT_EQ(cheats.m_hudBtn->text(), "HUD : Visible");
    Tap(*cheats.m_hudBtn);
    EXPECT_EQ(cheats.m_hudBtn->text(), "HUD : Hidden");

    // Starting from 7 proves that the button adds to the balance instead of setting it: 7 + 500 =
    // 507.
    Datas().SetSoftCurrency(7);
    Tap(*cheats.m_smallMoneyBtn);
    EXPECT_EQ(Datas().softCurrency(), 507u);
    Tap(*cheats.m_resetMoneyBtn);
    EXPECT_EQ(Datas().softCurrency(), 0u);
    Tap(*cheats.m_unlockAllSkinBtn);
    EXPECT_EQ(manager->GetUnlockableContentSaveArray(Zibbet::UnlockableContentType::FX).size(),
              manager->GetUnlockableContentArray(Zibbet::UnlockableContentType::FX).size());

    // Setting the value also updates the label, to one decimal: -0.75 reads -0.8. Slider 0 is X
    // and slider 1 is Y, whose untouched zero is shown without a decimal.
    cheats.m_camSliders[0]->SetValue(-0.75f);
    EXPECT_EQ(cheats.m_camSliderTexts[0]->text, "X Cam Offset : -0.8");
    EXPECT_EQ(cheats.m_camSliderTexts[1]->text, "Y Cam Offset : 0");

    Tap(*cheats.m_quitBtn);
    EXPECT_FALSE(cheats.m_menuGO->activeSelf());
}

TEST_F(CheatMenuCanvasTest, OverAMatchItHidesTheHudAndRingerBannerAndSwapsTheEnvironment) {
    LoadCampaignLevel(0);
    CheatMenuCanvas& cheats = *ui->ShowTopCanvas<CheatMenuCanvas>();
    Tap(*cheats.m_showBtn);
    GamePanel* hud = ui->GetPanel<GamePanel>();
    ASSERT_NE(hud, nullptr);
    // Visibility is read from the horizontal scale, because the toggles leave the objects active.
    auto scale = [](const Engine::Component& part) { return Engine::UI::RectTransform::Of(part.gameObject()).scale.x; };

    // Hidden by scale, so the HUD still decides the match.
    Tap(*cheats.m_hudBtn);
    EXPECT_EQ(scale(*hud), 0.0f);
    Tap(*cheats.m_hudBtn);
    EXPECT_EQ(scale(*hud), 1.0f);
    // The banner has a toggle of its own: its scale goes to zero while the HUD around it is back
    // at 1.
    Tap(*cheats.m_cornHoleScoreBannerBtn);
    EXPECT_EQ(cheats.m_cornHoleScoreBannerBtn->text(), "CORNHOLE SCORE BANNER : Hidden");
    EXPECT_EQ(scale(*hud->m_perfectBanner), 0.0f);
    // No character stands beside the board: nothing to toggle.
    Tap(*cheats.m_characterNextToBoardBtn);
    EXPECT_EQ(cheats.m_characterNextToBoardBtn->text(), "CHARACTER NEXT TO BOARD : Visible");

    const auto environments = Zibbet::LevelScenery::EnvironmentNames();
    // With only two names, the second would also be the last, and the check after the two right
    // taps could not tell a correct step from a wrong one.
    ASSERT_GT(environments.size(), 2u);
    EXPECT_EQ(cheats.m_environmentToLoad->text, environments.front());
    Tap(*cheats.m_environmentLeftArrowBtn);
    EXPECT_EQ(cheats.m_environmentToLoad->text, environments.back()) << "left of the first is the last";
    // The first tap wraps from the last name back to the first, and the second moves on to index
    // 1.
    Tap(*cheats.m_environmentRightArrowBtn);
    Tap(*cheats.m_environmentRightArrowBtn);
    EXPECT_EQ(cheats.m_environmentToLoad->text, environments[1]);

    const auto sets = [] { return Engine::GameObject::FindGameObjectsWithTag(Zibbet::LevelScenery::ENVIRONMENT_TAG); };
    ASSERT_EQ(sets().size(), 1u) << "the level came with its set";
    // Taken before the load, since this reference turns false once its object is destroyed, which
    // is how the test sees that the old set went away.
    Engine::Ref<Engine::GameObject> before(sets().front());
    Tap(*cheats.m_loadEnvironmentbtn);
    RunFor(0.1);
    EXPECT_FALSE(before) << "the old set is gone";
    ASSERT_EQ(sets().size(), 1u);
    // The replacement hangs under the level, as part of its hierarchy.
    EXPECT_EQ(sets().front()->transform().parent(), &Level()->transform());
}

} // namespace
