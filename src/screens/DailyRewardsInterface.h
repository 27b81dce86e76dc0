#pragma once

#include "engine/core/Component.h"

namespace Zibbet::Scene::MainScene::UI {

// The daily reward calendar's face on the main menu. Until the calendar itself exists there is
// never a reward waiting, and opening it only logs.
class DailyRewardsInterface : public Engine::Component {
public:
    bool IsRewardAvailable() const { return false; }
    void OnClickShowDailyReward();
};

} // namespace Zibbet::Scene::MainScene::UI
