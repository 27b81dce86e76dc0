#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zibbet {
class DailyRewards;
}

namespace Zibbet::Scene::MainScene::UI {

// Hands out the calendar's prizes: the day's item on days 1, 3, 4 and 6, the day's coins on
// the other days (2 and 5, and any later day authored with an amount).
class OnDailyRewardClaimPrize : public Engine::Component {
public:
    Engine::Ref<Zibbet::DailyRewards> dailyRewards;

    void OnClaimPrize(int day);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Zibbet::Scene::MainScene::UI
