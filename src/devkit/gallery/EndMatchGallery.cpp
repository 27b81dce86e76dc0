/*
 * Lists the end-of-match popups as gallery entries, each tied to one sample. The first entry's
 * addScreens hook builds the popups, the managers and the sample stage; every entry's callback
 * then looks that stage up and has it show its sample. The hook has to run before any callback can
 * show something.
 */
#include "devkit/gallery/EndMatchGallery.h"

#include "match/GameManager.h"
#include "match/FXManager.h"
#include "screens/missions/DailyItemUnlockPopup.h"
#include "devkit/gallery/EndMatchSampleStage.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/endmatch/WinPopup.h"
#include "ui/MainSceneUIManager.h"
#include "ui/UIBuilder.h"
#include "devkit/gallery/UIGallery.h"

namespace Zibbet::Scene::MainScene::UI {

namespace {

using Sample = EndMatchSampleStage::Sample;

void AddScreens(Zibbet::UI::UIBuilder& ui) {
    ui.Popup<WinPopup>();
    ui.Popup<LosePopup>();
    ui.Popup<ItemUnlockPopup>();
    ui.Popup<DailyItemUnlockPopup>();
    // Both managers are created only when no instance exists yet, so a scene that already has them
    // keeps its own.
    if (!GameManager::Instance())
        Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    if (!FXManager::Instance())
        FXManager::Build();
    Engine::GameObject::Create("EndMatchSamples").AddComponent<EndMatchSampleStage>();
}

Zibbet::UI::UIGallery::Entry Entry(const char* title, Sample sample) {
    return {title, nullptr, [sample](Zibbet::UI::AUIManager& ui) {
                auto* mainUI = dynamic_cast<MainSceneUIManager*>(&ui);
                // Without a stage, or with a UI manager of another type, choosing the entry does
                // nothing.
                if (auto* stage = EndMatchSampleStage::Instance(); stage && mainUI)
                    stage->Show(sample, *mainUI);
            }};
}

} // namespace

std::vector<Zibbet::UI::UIGallery::Entry> EndMatchGallery::Entries() {
    auto win = Entry("WIN", Sample::Win);
    // Only this entry carries the hook, so the popups and the stage are set up once for all five.
    win.addScreens = AddScreens;
    return {std::move(win), Entry("WIN, GAUGE COMPLETE", Sample::GaugeComplete),
            Entry("TOURNAMENT WIN", Sample::TournamentWin), Entry("LOSS", Sample::Loss),
            Entry("DAILY GIFT", Sample::DailyGift)};
}

} // namespace Zibbet::Scene::MainScene::UI
