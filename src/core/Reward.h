#pragma once

#include <memory>
#include <string>

namespace Engine::UI {
struct Sprite;
}

namespace Zibbet {

// One day of the reward calendar: coins (the currency's name and an amount) or an item kind
// ("SKIN", "BOARD", "BAG", "VIP GIFT") with an amount below 1.
struct Reward {
    std::string unit;
    int reward = 0;
    std::shared_ptr<Engine::UI::Sprite> sprite; // the picture of a coin day
};

} // namespace Zibbet
