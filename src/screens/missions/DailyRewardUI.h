#pragma once

#include "core/Reward.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine::UI {
class Image;
class Text;
struct Sprite;
}

namespace Zibbet::UI {
class UILayout;
}

namespace Zibbet::Scene::MainScene::UI {

// One day of the calendar: its number, the prize (an amount or the item's icon), a glow on the
// day that can be claimed, a tick on claimed days and an arrow towards the next day.
class DailyRewardUI : public Engine::Component {
public:
    enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

    Engine::Ref<Engine::UI::Text> textDay;
    Engine::Ref<Engine::UI::Text> textReward;
    Engine::Ref<Engine::UI::Image> imageReward;
    Engine::Ref<Engine::UI::Image> rightIcon;
    Engine::Ref<Engine::GameObject> rewardClaimed;
    Engine::Ref<Engine::GameObject> rewardAvailable;
    std::vector<std::shared_ptr<Engine::UI::Sprite>> arrowSprites;
    int day = 0;
    Zibbet::Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    // Shows the day and its prize; an item's icon, when given, stands for the prize.
    void Initialize(std::shared_ptr<Engine::UI::Sprite> itemIcon);
    void Refresh();

    void BuildLayout(Zibbet::UI::UILayout& layout);
};

} // namespace Zibbet::Scene::MainScene::UI
