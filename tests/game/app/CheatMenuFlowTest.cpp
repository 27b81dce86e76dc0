// The cheat menu only joins the game when a developer asks for it with --cheats; then its DEV
// button over the main menu opens it, and its coins reach the save.
#include "ProgramFixture.h"

#include "screens/menu/CheatMenuCanvas.h"

namespace {

using Zibbet::Scene::MainScene::UI::CheatMenuCanvas;

class CheatMenuFlowTest : public ProgramFixture {};

TEST_F(CheatMenuFlowTest, APlayersGameHasNoCheatMenu) {
    Launch();
    ASSERT_TRUE(AtTheMenuReady());
    EXPECT_EQ(UI()->GetTopCanvas<CheatMenuCanvas>(), nullptr);
}

TEST_F(CheatMenuFlowTest, WithTheDeveloperOptionItsButtonOpensItOverTheMenuAndItsCoinsAreSaved) {
    options.cheats = true;
    Launch();
    ASSERT_TRUE(AtTheMenuReady());
    auto* cheats = UI()->GetTopCanvas<CheatMenuCanvas>();
    ASSERT_NE(cheats, nullptr);
    ASSERT_TRUE(cheats->m_showBtn->gameObject().activeInHierarchy());
    EXPECT_FALSE(cheats->m_menuGO->activeSelf()) << "folded until asked for";
    Tap(*cheats->m_showBtn);
    ASSERT_TRUE(cheats->m_menuGO->activeSelf());
    Tap(*cheats->m_BigMoneyBtn);
    EXPECT_EQ(Zibbet::ApplicationManager::datas().softCurrency(), Zibbet::CheatMenu::BIG_MONEY);
    Tap(*cheats->m_quitBtn);
    EXPECT_FALSE(cheats->m_menuGO->activeSelf());
    RunFor(2.0);
    const auto save = SaveOnDisk();
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->softCurrency, Zibbet::CheatMenu::BIG_MONEY);
}

} // namespace
