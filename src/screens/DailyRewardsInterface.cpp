/*
 * Answers a request to open the daily reward with a log line alone.
 */
#include "screens/DailyRewardsInterface.h"

#include "engine/core/Log.h"

namespace Zibbet::Scene::MainScene::UI {

void DailyRewardsInterface::OnClickShowDailyReward() { Engine::Log::Info("DailyRewardsInterface - the calendar is not here yet"); }

} // namespace Zibbet::Scene::MainScene::UI
