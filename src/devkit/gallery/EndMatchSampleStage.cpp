/*
 * Opens one result popup for the gallery, with a match behind it where the sample needs one. Show
 * starts the Open routine, which loads a suitable level, waits for it to become current and then
 * opens the popup with fixed scores; the daily gift skips the level and opens at once. The routine
 * holds a plain pointer to the UI manager, which must outlive the wait.
 */
#include "devkit/gallery/EndMatchSampleStage.h"

#include "content/GameAssets.h"
#include "core/ApplicationManager.h"
#include "match/ClassicLevel.h"
#include "match/GameManager.h"
#include "screens/missions/DailyItemUnlockPopup.h"
#include "screens/endmatch/LosePopup.h"
#include "screens/endmatch/WinPopup.h"
#include "ui/MainSceneUIManager.h"

#include "engine/core/Log.h"

namespace Zibbet::Scene::MainScene::UI {

void EndMatchSampleStage::Show(Sample sample, MainSceneUIManager& ui) {
    // A previous sample may still be waiting for its level; left running, it would open its popup
    // over this one.
    StopAllRoutines();
    StartRoutine(Open(sample, &ui));
}

Engine::Routine EndMatchSampleStage::Open(Sample sample, MainSceneUIManager* ui) {
    GameManager* manager = GameManager::Instance();
    const GameAssets* assets = &ApplicationManager::assets();
    if (!manager || !assets) {
        Engine::Log::Warning("EndMatchSampleStage - the samples need the game manager and the catalogue");
        co_return;
    }
    if (sample == Sample::DailyGift) {
        if (auto* gift = ui->OpenPopup<DailyItemUnlockPopup>())
            gift->Init(ClaimType::VIP, manager->SelectRandomUnlockableContent().get(), ui);
        co_return;
    }
    auto& datas = ApplicationManager::datas();
    if (sample == Sample::TournamentWin) {
        datas.SetTournamentModeIsInternational(false);
        datas.SetLastRndOpponentFederationIndex(5);
        manager->LoadLevel(assets->tournamentLevel, false);
    } else {
        manager->LoadLevel(sample == Sample::GaugeComplete ? 3 : 1);
    }
    co_await Engine::WaitUntil([manager] { return dynamic_cast<ClassicLevel*>(manager->CurrentLevel()) != nullptr; });
    auto* level = dynamic_cast<ClassicLevel*>(manager->CurrentLevel());
    // The index went into the player data before loading; the level's own field can be set only
    // now that the level exists.
    if (sample == Sample::TournamentWin)
        level->opponentFederationNationIndex = 5;
    // The scores add up to 3 against 8 in the loss and 6 against 4 in the win, so the first list
    // is the player's.
    if (sample == Sample::Loss) {
        if (auto* lose = ui->OpenPopup<LosePopup>())
            lose->Init({0, 1, 0, 2}, {3, 1, 2, 2});
    } else if (auto* win = ui->OpenPopup<WinPopup>()) {
        win->Init({3, 1, 0, 2}, {1, 1, 0, 2});
    }
}

} // namespace Zibbet::Scene::MainScene::UI
