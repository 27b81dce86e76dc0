// The developers' cheat menu through its buttons and sliders, on the real save.
#include "EndMatchFixture.h"

#include "screens/CheatMenuCanvas.h"

#include "engine/ui/Slider.h"

using Zibbet::Scene::MainScene::UI::CheatMenuCanvas;

namespace {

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

    Datas().SetSoftCurrency(7);
    Tap(*cheats.m_smallMoneyBtn);
    EXPECT_EQ(Datas().softCurrency(), 507u);
    Tap(*cheats.m_resetMoneyBtn);
    EXPECT_EQ(Datas().softCurrency(), 0u);
    Tap(*cheats.m_unlockAllSkinBtn);
    EXPECT_EQ(manager->GetUnlockableContentSaveArray(Zibbet::UnlockableContentType::FX).size(),
              manager->GetUnlockableContentArray(Zibbet::UnlockableContentType::FX).size());

    cheats.m_camSliders[0]->SetValue(-0.75f);
    EXPECT_EQ(cheats.m_camSliderTexts[0]->text, "X Cam Offset : -0.8");
    EXPECT_EQ(cheats.m_camSliderTexts[1]->text, "Y Cam Offset : 0");

    Tap(*cheats.m_quitBtn);
    EXPECT_FALSE(cheats.m_menuGO->activeSelf());
}

} // namespace
