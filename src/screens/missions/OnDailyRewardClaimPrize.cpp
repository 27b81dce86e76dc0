/*
 * Pays out the prize when the calendar announces a claimed day. The component takes the calendar
 * from its own object unless one is already set, listens to its claim event only while enabled,
 * and answers each announced day by unlocking the item the calendar holds for it or by crediting
 * coins to the ledger.
 */
#include "screens/missions/OnDailyRewardClaimPrize.h"

#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "core/DailyRewards.h"
#include "match/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Zibbet::Scene::MainScene::UI {

void OnDailyRewardClaimPrize::Awake() {
    if (!dailyRewards)
        dailyRewards = GetComponent<Zibbet::DailyRewards>();
}

// Needs the reference that Awake fills, so it has to run after it.
void OnDailyRewardClaimPrize::OnEnable() {
    if (dailyRewards)
        dailyRewards->onClaimPrize.Add(this, &OnDailyRewardClaimPrize::OnClaimPrize);
}

void OnDailyRewardClaimPrize::OnDisable() {
    if (dailyRewards)
        dailyRewards->onClaimPrize.Remove(this, &OnDailyRewardClaimPrize::OnClaimPrize);
}

void OnDailyRewardClaimPrize::OnClaimPrize(int day) {
    const Zibbet::UnlockableContentScriptable* item = nullptr;
    switch (day) {
    case 1: item = dailyRewards->unlockableCharacter.get(); break;
    case 3: item = dailyRewards->unlockableBoard.get(); break;
    case 4: item = dailyRewards->unlockableBag.get(); break;
    case 6: item = dailyRewards->unlockableVip.get(); break;
    default: {
        // Days 2 and 5, and any later day shown with an amount, pay what their cell promises.
        const int coins = dailyRewards->GetReward(day).reward;
        // Tested while still signed: cast to 64-bit unsigned, a negative amount would become an
        // enormous credit.
        if (coins > 0)
            Zibbet::Ledger::Credit(static_cast<std::uint64_t>(coins));
        return;
    }
    }
    // A null item ends the claim with the warning; no coins are paid in its place.
    if (!item) {
        Engine::Log::Warning("DailyRewards - no item left to give for day " + std::to_string(day));
        return;
    }
    Zibbet::GameManager::UnlockContent(item);
}

} // namespace Zibbet::Scene::MainScene::UI
