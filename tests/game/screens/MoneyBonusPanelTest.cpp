// The bonus panel over a bonus stage reached through the campaign: counting, the bag counter, the
// payout of three times the sum and the way back to the menu.
#include "MenuFixture.h"

#include "content/GameAssetsLoader.h"

#include "screens/endmatch/WinPopup.h"

#include "core/SavedDatas.h"
#include "devkit/BotPlayer.h"
#include "match/Cornbag.h"
#include "match/CornholeMoney.h"
#include "match/FXManager.h"
#include "match/MoneyBonusLevel.h"
#include "screens/bonus/MoneyBonusPanel.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/ui/InputPointers.h"
#include "engine/ui/Text.h"

#include <optional>
#include <sstream>

using namespace Zibbet::Scene::MainScene::UI;

namespace {

// A float in the decimal text the panel writes (12.5, or 135 without a point).
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

class MoneyBonusPanelTest : public MenuFixture {
protected:
    // The campaign's first bonus stage is next; the menu starts it by itself.
    void StartOnBonusStage(int threeBags = 0) {
        StartApplication([threeBags](Zibbet::GameDatas& datas, Zibbet::GameConfig& config) {
            config.game.cohortThreeBags = threeBags;
            datas.SetLevelProgression(4);
            coinsBefore = datas.softCurrency();
        });
        ASSERT_TRUE(RunUntil([this] { return Current<MoneyBonusPanel>() != nullptr && Stage() != nullptr; }, 3.0));
        ASSERT_EQ(Manager().CurrentLevelIndex(), 4);
    }
    MoneyBonusPanel& Panel() const { return *scene.ui->GetPanel<MoneyBonusPanel>(); }
    MoneyBonusLevel* Stage() const { return dynamic_cast<MoneyBonusLevel*>(Manager().CurrentLevel()); }
    // Waits for the bag in play to be handed over, then lets `play` throw it or report it landed.
    template <class Play>
    void PlayEveryBag(Play play) {
        while (Stage() && !stageOver) {
            if (!RunUntil([this] { return stageOver || Manager().canInput; }, 5.0))
                return;
            if (stageOver)
                return;
            Zibbet::Cornbag* bag = Stage()->actualCornbag();
            ASSERT_NE(bag, nullptr);
            play(*bag);
            RunUntil([&] { return stageOver || Stage()->actualCornbag() != bag; }, 10.0);
        }
    }
    // As if thrown (which closes the gate) and come to rest.
    void Land(Zibbet::Cornbag& bag) {
        Zibbet::Cornbag::OnCornbagThrowed.Invoke();
        Zibbet::Cornbag::OnCornbagLanded.Invoke(&bag, true, 0.5f);
    }
    // Taps the payout and waits until the menu is back under an uncovered screen.
    void CollectAndReturn() {
        ASSERT_TRUE(RunUntil([this] { return Panel().CanClick() && Shown(&Panel().m_VIPCollectBtn->gameObject()); }, 3.0));
        RunFor(1.0); // the payout layout has slid in
        Tap(*Panel().m_VIPCollectBtn);
        EXPECT_FALSE(Panel().CanClick()) << "one payout";
        ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr; }, 5.0));
        RunFor(1.0);
    }

    // A finger on the real input system, as a player's touch comes in.
    void TapByInput(const Engine::Component& target) {
        const glm::vec2 centre = target.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
        auto& input = world->GetSystem<Engine::InputSystem>();
        input.InjectTouch(11, Engine::TouchPhase::Began, centre);
        StepFrames(1);
        input.InjectTouch(11, Engine::TouchPhase::Ended, centre);
        StepFrames(1);
    }
    static std::optional<Zibbet::SavedDatas> ReadSave() {
        const auto bytes = Engine::FileIO::ReadAll(Engine::DataFolder::Path() / Zibbet::SavedDatas::FILENAME);
        return bytes ? Zibbet::SavedDatas::FromSaveFile(*bytes) : std::nullopt;
    }

    static inline std::uint64_t coinsBefore = 0;
    bool stageOver = false;
    Engine::Subscription m_finished = MoneyBonusLevel::OnBonusStageFinished.Add([this] { stageOver = true; });
};

TEST_F(MoneyBonusPanelTest, TheBotThrowsAtTheTargetsAndTheSaveGainsThreeTimesTheSumShown) {
    StartOnBonusStage();
    EXPECT_EQ(Panel().m_moneyText->text, "0");
    EXPECT_EQ(Panel().m_bagCountText->text, "x4");
    const int progressionBefore = Zibbet::ApplicationManager::datas().levelProgression();
    std::size_t throwIndex = 0;
    const auto holes = Stage()->gameObject().GetComponentsInChildren<Zibbet::CornholeMoney>();
    ASSERT_FALSE(holes.empty());
    bool hintAtFirstBag = false, hintAfterFirstThrow = true;
    PlayEveryBag([&](Zibbet::Cornbag& bag) {
        if (throwIndex == 0)
            hintAtFirstBag = Shown(Panel().m_aimHintGO.get());
        if (throwIndex == 1)
            hintAfterFirstThrow = Shown(Panel().m_aimHintGO.get());
        // At the holes in turn, with the bot's aim.
        const glm::vec3 hole = holes[throwIndex++ % holes.size()]->transform().position();
        const auto aim = Zibbet::BotPlayer::AimAt(Stage()->spawnCornbagTFM->InverseTransformPoint(hole));
        EXPECT_TRUE(bag.ThrowWithInput({aim.sideways / 1242.0f, aim.forward / 2688.0f}, 0.1f, true));
    });
    ASSERT_TRUE(stageOver);
    EXPECT_TRUE(hintAtFirstBag) << "the campaign's first bonus stage shows where to aim";
    EXPECT_FALSE(hintAfterFirstThrow) << "the first throw puts the hint away";
    EXPECT_FALSE(Shown(Panel().m_aimHintGO.get()));
    EXPECT_EQ(Panel().m_bagCountText->text, "x0");
    const float sum = Panel().totalMoney();
    EXPECT_GT(sum, 0.0f) << "the throws were aimed at holes";
    EXPECT_EQ(Panel().m_moneyText->text, std::to_string(static_cast<int>(sum)));
    EXPECT_EQ(Zibbet::ApplicationManager::datas().levelProgression(), progressionBefore + 1) << "a bonus stage is a win";
    CollectAndReturn();
    EXPECT_EQ(Zibbet::ApplicationManager::datas().softCurrency(), coinsBefore + static_cast<std::uint64_t>(3.0f * sum));
}

// The road a player takes: the win of the fourth campaign match, its payout, and the menu that
// goes into the bonus stage of the fifth place by itself; the bot aims at the targets, the payout
// is tapped, and the save on disk gains three times the sum the panel showed.
TEST_F(MoneyBonusPanelTest, TheCampaignLeadsFromAWonMatchIntoTheBonusStageAndItsPayoutReachesTheSave) {
    world->GetSystem<Engine::UI::UISystem>().SetPointerSource(Engine::UI::InputPointers());
    OpenMainScene([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) {
        datas.SetLevelProgression(3);
        datas.SetTotalLevelDoneCount(0); // an opponent who lets a newcomer win
    });
    CloseDailyRewards([this](const Engine::Component& button) { TapByInput(button); });
    ASSERT_TRUE(WaitForOpponent());
    ASSERT_EQ(Manager().CurrentLevelIndex(), 3);
    TapByInput(*Menu().m_startBtn);
    ASSERT_NE(Current<GamePanel>(), nullptr);
    Engine::GameObject::Create("Bot").AddComponent<Zibbet::BotPlayer>().skill = 1.0f;

    using Zibbet::Scene::MainScene::UI::WinPopup;
    WinPopup* win = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (win = dynamic_cast<WinPopup*>(scene.ui->activePopup())) != nullptr; }, 180.0));
    ASSERT_TRUE(RunUntil([&] { return Shown(&win->m_VIPCollectBtn->gameObject()) && win->m_VIPCollectBtn->isInteractable(); }, 10.0));
    RunFor(1.0);
    TapByInput(*win->m_VIPCollectBtn);
    ASSERT_TRUE(RunUntil([this] { return Current<MoneyBonusPanel>() != nullptr && Stage() != nullptr; }, 15.0))
        << "the menu starts the bonus stage due next by itself";
    EXPECT_EQ(Manager().CurrentLevelIndex(), 4);
    const std::uint64_t coinsAfterMatch = Zibbet::ApplicationManager::datas().softCurrency();

    ASSERT_TRUE(RunUntil([this] { return stageOver; }, 120.0)) << "the bot throws all four bags";
    const float sum = Panel().totalMoney();
    EXPECT_GT(sum, 0.0f) << "the bot aimed at the targets";
    EXPECT_EQ(Panel().m_moneyText->text, Decimal(sum));
    ASSERT_TRUE(RunUntil([this] { return Panel().CanClick() && Shown(&Panel().m_VIPCollectBtn->gameObject()); }, 3.0));
    EXPECT_EQ(Panel().m_VIPCollectBtn->text(), Decimal(3.0f * sum));
    RunFor(1.0);
    TapByInput(*Panel().m_VIPCollectBtn);
    ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr; }, 5.0));
    const auto gain = static_cast<std::uint64_t>(3.0f * sum);
    EXPECT_EQ(Zibbet::ApplicationManager::datas().softCurrency(), coinsAfterMatch + gain);
    RunFor(2.0); // the deferred save
    const auto saved = ReadSave();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->softCurrency, coinsAfterMatch + gain);
    EXPECT_EQ(saved->levelProgression, 5) << "the stage counts as the fifth place cleared";
}

TEST_F(MoneyBonusPanelTest, GainsOfTenTwentyFiveAndAHundredShow135AndPay405) {
    StartOnBonusStage();
    for (float gain : {10.0f, 25.0f, 100.0f})
        Zibbet::CornholeMoney::OnMoneyEarned.Invoke(gain, glm::vec3(0.0f, 0.0f, 12.0f));
    EXPECT_EQ(Panel().m_moneyText->text, "135");
    EXPECT_EQ(Panel().m_moneyTextFx->text, "135");
    PlayEveryBag([&](Zibbet::Cornbag& bag) { Land(bag); });
    ASSERT_TRUE(stageOver);
    EXPECT_EQ(Panel().m_VIPCollectBtn->text(), "405");
    CollectAndReturn();
    EXPECT_EQ(Zibbet::ApplicationManager::datas().softCurrency(), coinsBefore + 405u);
}

TEST_F(MoneyBonusPanelTest, ThreeBagsCountDownFromX3ToX0AndAnEmptyStageStillReturnsThroughTheFade) {
    StartOnBonusStage(1);
    EXPECT_EQ(Panel().m_bagCountText->text, "x3");
    std::vector<std::string> counts;
    PlayEveryBag([&](Zibbet::Cornbag& bag) {
        Land(bag);
        counts.push_back(Panel().m_bagCountText->text);
    });
    EXPECT_EQ(counts, (std::vector<std::string>{"x2", "x1", "x0"}));
    ASSERT_TRUE(stageOver);
    EXPECT_EQ(Panel().m_VIPCollectBtn->text(), "0");
    float highestCover = 0.0f;
    ASSERT_TRUE(RunUntil([this] { return Panel().CanClick() && Shown(&Panel().m_VIPCollectBtn->gameObject()); }, 3.0));
    RunFor(1.0);
    Tap(*Panel().m_VIPCollectBtn);
    ASSERT_TRUE(RunUntil([&] {
        highestCover = std::max(highestCover, Zibbet::FXManager::Instance()->cover());
        return Current<MainPanel>() != nullptr;
    }, 5.0));
    EXPECT_FLOAT_EQ(highestCover, 1.0f) << "the menu comes back under the fade";
    EXPECT_EQ(Zibbet::ApplicationManager::datas().softCurrency(), coinsBefore);
}

// Only the campaign's first bonus stage explains itself: none came before it in the campaign, and
// the endless campaign after the last level has met them all.
TEST(MoneyBonusAimHintTest, OnlyTheCampaignsFirstBonusStageShowsWhereToAim) {
    const Zibbet::GameAssets assets = Zibbet::GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR);
    const auto& levels = assets.Levels(0);
    int firstBonus = -1;
    for (int i = 0; i < static_cast<int>(levels.size()) && firstBonus < 0; ++i)
        if (const auto* level = assets.FindLevelDefinition(levels[static_cast<std::size_t>(i)]);
            level && level->levelType == Zibbet::LevelType::MoneyBonusLevel)
            firstBonus = i;
    ASSERT_EQ(firstBonus, 4);
    const struct {
        int progression;
        bool hint;
    } cases[] = {{4, true}, {9, false}, {14, false}, {static_cast<int>(levels.size()), false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MoneyBonusPanel::IsFirstBonusStage(assets, levels, c.progression), c.hint) << c.progression;
}

} // namespace
