#include "match/MoneyBonusLevel.h"

#include "match/BagCamera.h"
#include "match/GameManager.h"
#include "match/PlayerCornbagScript.h"
#include "core/ApplicationManager.h"

using namespace Zibbet;

void MoneyBonusLevel::StartGame() {
    const auto& game = ApplicationManager::config().game;
    SendStartEvent();
    InstantiatePlayerBags(game.throwCount());
    OnLevelStartFadeInFinished();
    SetBlendTime(0.0f); // a cut to the fade camera, then the hand-over blends away from it
    NextTurn(nullptr, false, game.timeBetweenThrow());
}

void MoneyBonusLevel::OnLevelStartFadeInFinished() {
    // No fade on a bonus stage: only the camera hand-over.
    SetPriority(m_vCamFade, FADE_CAMERA_PRIORITY);
    StartRoutine(DOFadeCameraCR());
}

void MoneyBonusLevel::HandOverNextBag(Zibbet::Cornbag& bag, float delay) {
    // Waits half as long again as asked: 2 seconds become 3.
    StartRoutine(ActivateCornBagCR(&bag, delay * 1.5f));
}

Engine::Routine MoneyBonusLevel::ActivateCornBagCR(Cornbag* bag, float delay) {
    // Tells after the wait whether the bag was destroyed meanwhile, which the raw pointer could
    // not.
    Engine::Ref<Cornbag> handle(bag);
    co_await Engine::WaitForSeconds(delay);
    if (!handle) {
        Engine::Log::Warning("MoneyBonusLevel - the bag about to play was destroyed; the next bag plays");
        NextTurn(nullptr, true, 0.0f);
        co_return;
    }
    PutInPlay(*handle, true);
}

Engine::Routine MoneyBonusLevel::CheckWinLoseConditionCR(float timeToWait) {
    co_await Engine::WaitForSeconds(timeToWait);
    DecideMatch(); // a bonus stage always counts as won
    OnBonusStageFinished.Invoke();
}
