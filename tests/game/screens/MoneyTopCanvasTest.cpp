/*
 * Checks how the currency bar counts from an old balance to a new one when coins or gems are added
 * or removed. Each test sets a starting balance through StartApplication, changes it through
 * ApplicationManager, then steps frames and reads the bar's labels and timers. The change has to
 * come after the start, so that the bar already shows the old value to count from. How long a test
 * runs the frames decides whether it sees the count under way or at its end.
 */
#include "MenuFixture.h"

#include "util/UIParticles.h"

#include "engine/ui/Text.h"

namespace {

using Zibbet::ApplicationManager;
using Zibbet::MoneyTopCanvas;

class MoneyTopCanvasTest : public MenuFixture {
protected:
    MoneyTopCanvas& Bar() const { return *scene.ui->GetTopCanvas<MoneyTopCanvas>(); }
    // The coin label on every frame until the count is over.
    std::vector<std::string> CoinLabels(double seconds) {
        std::vector<std::string> labels;
        // At 60 frames a second, 2.0 seconds gives 120 samples. The label is read before the step,
        // so the first sample is the text before the count has moved.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            labels.push_back(Bar().m_coinText->text);
            StepFrames(1);
        }
        return labels;
    }
};

TEST_F(MoneyTopCanvasTest, AGainCountsUpWithParticlesAndEndsOnTheRealBalance) {
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) { datas.SetSoftCurrency(950); });
    EXPECT_EQ(Bar().m_coinText->text, "950");
    ApplicationManager::AddSoftCurrency(300);
    EXPECT_TRUE(Bar().m_coinParticleSystem->isPlaying());
    EXPECT_FLOAT_EQ(Bar().timer(), MoneyTopCanvas::GAIN_SECONDS);
    const auto labels = CoinLabels(2.0);
    EXPECT_EQ(labels.front(), "950");
    // Up to the last hundreds, then in thousands.
    EXPECT_NE(std::find_if(labels.begin(), labels.end(), [](const std::string& l) { return l.size() == 3 && l.starts_with("99"); }),
              labels.end());
    EXPECT_NE(std::find_if(labels.begin(), labels.end(), [](const std::string& l) { return l.starts_with("1.1"); }),
              labels.end());
    // 950 + 300 = 1250, which the short notation writes as 1.25K.
    EXPECT_EQ(labels.back(), "1.25K");
    EXPECT_EQ(Bar().coinT(), MoneyTopCanvas::IDLE);
    EXPECT_FALSE(Bar().m_coinParticleSystem->isPlaying());
    // Counting up: never a step back.
    std::vector<float> shown;
    // stof stops at the K, so 1.25K reads as 1.25 and needs the factor of 1000 to compare with a
    // plain label such as 999.
    for (const auto& label : labels)
        shown.push_back(label.back() == 'K' ? std::stof(label) * 1000.0f : std::stof(label));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(MoneyTopCanvasTest, ASpendCountsDownInOneSecondWithoutParticles) {
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) { datas.SetSoftCurrency(1250); });
    ApplicationManager::RemoveSoftCurrency(500);
    EXPECT_FLOAT_EQ(Bar().timer(), MoneyTopCanvas::SPEND_SECONDS);
    EXPECT_FALSE(Bar().m_coinParticleSystem->isPlaying());
    RunFor(0.5);
    EXPECT_LT(Bar().currentCoin(), 1250.0f);
    EXPECT_GT(Bar().currentCoin(), 750.0f);
    // 0.5 + 0.6 = 1.1 seconds, just past the count, so the label has settled on 1250 - 500.
    RunFor(0.6);
    EXPECT_EQ(Bar().m_coinText->text, "750");
}

TEST_F(MoneyTopCanvasTest, TwoGainsInQuickSuccessionRunOneCountFromTheSecondOldValue) {
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) { datas.SetSoftCurrency(100); });
    const int before = Bar().coinRoutinesStarted();
    ApplicationManager::AddSoftCurrency(100);
    RunFor(0.5);
    ApplicationManager::AddSoftCurrency(100);
    EXPECT_EQ(Bar().coinRoutinesStarted(), before + 1) << "the running count goes on";
    // One frame only, so the count has barely left 200, the balance between the two gains.
    StepFrames(1);
    EXPECT_NEAR(Bar().currentCoin(), 200.0f, 2.0f) << "restarts from the old value of the second gain";
    RunFor(2.0);
    EXPECT_EQ(Bar().m_coinText->text, "300");
}

TEST_F(MoneyTopCanvasTest, GemsShowPlainDigitsAtRestAndASingleGemCountsForHalfASecond) {
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) { datas.SetHardCurrency(12); });
    EXPECT_EQ(Bar().m_hardText->text, " 12");
    ApplicationManager::AddHardCurrency(1);
    EXPECT_FLOAT_EQ(Bar().timer(), MoneyTopCanvas::SINGLE_GEM_SECONDS);
    RunFor(0.6);
    EXPECT_EQ(Bar().hardT(), MoneyTopCanvas::IDLE);
    EXPECT_EQ(Bar().m_hardText->text, "13") << "the animated label is in short notation";
}

} // namespace
