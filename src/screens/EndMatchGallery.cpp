/*
 * Registers the end-of-match popups as gallery samples. The first sample also carries the setup
 * that adds the popups, the managers they work with and the stage; each sample then shows itself
 * by asking that stage for its own case.
 */
#include "screens/EndMatchGallery.h"

#include "match/GameManager.h"
#include "match/FXManager.h"
#include "screens/DailyItemUnlockPopup.h"
#include "screens/EndMatchSampleStage.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/LosePopup.h"
#include "screens/WinPopup.h"
#include "ui/UIBuilder.h"
#include "ui/UIGallery.h"

namespace Zibbet::Scene::MainScene::UI {

namespace {

using Sample = EndMatchSampleStage::Sample;

void AddScreens(Zibbet::UI::UIBuilder& ui) {
    ui.Popup<WinPopup>();
    ui.Popup<LosePopup>();
    ui.Popup<ItemUnlockPopup>();
    ui.Popup<DailyItemUnlockPopup>();
    // Managers that already exist are kept, so the gallery does not make a second one beside them.
    if (!GameManager::Instance())
        Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    if (!FXManager::Instance())
        FXManager::Build();
    Engine::GameObject::Create("EndMatchSamples").AddComponent<EndMatchSampleStage>();
}

Zibbet::UI::UIGallery::Sample Entry(const char* name, Sample sample) {
    // The stage is looked up when the sample is shown, because registration comes before the setup
    // that creates it; without a stage nothing happens. The case is captured by value, as the
    // callback outlives this call.
    return {name, nullptr, [sample](MainSceneUIManager& ui) {
                if (auto* stage = EndMatchSampleStage::Instance())
                    stage->Show(sample, ui);
            }};
}

} // namespace

void EndMatchGallery::Register() {
    auto win = Entry("WIN", Sample::Win);
    // Only this entry carries the setup; the other four rely on it having run.
    win.addScreens = AddScreens;
    Zibbet::UI::UIGallery::AddSample(std::move(win));
    Zibbet::UI::UIGallery::AddSample(Entry("WIN, GAUGE COMPLETE", Sample::GaugeComplete));
    Zibbet::UI::UIGallery::AddSample(Entry("TOURNAMENT WIN", Sample::TournamentWin));
    Zibbet::UI::UIGallery::AddSample(Entry("LOSS", Sample::Loss));
    Zibbet::UI::UIGallery::AddSample(Entry("DAILY GIFT", Sample::DailyGift));
}

} // namespace Zibbet::Scene::MainScene::UI
