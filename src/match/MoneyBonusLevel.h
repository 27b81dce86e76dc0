#pragma once

#include "match/Level.h"

// A campaign level without an opponent: the player throws every bag in a row at a field of money
// targets. It always ends as a win; the bonus panel takes over when it finishes.
class MoneyBonusLevel : public Zibbet::Level {
public:
    static inline Engine::Event<> OnBonusStageFinished;

    void StartGame() override;
    Engine::Routine CheckWinLoseConditionCR(float timeToWait) override;
    void OnLevelStartFadeInFinished() override;

protected:
    void HandOverNextBag(Zibbet::Cornbag& bag, float delay) override;

private:
    Engine::Routine ActivateCornBagCR(Zibbet::Cornbag* bag, float delay);
};
