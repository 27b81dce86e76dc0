#pragma once

namespace Zibbet::AdsManagement {

// What becomes of a rewarded advertisement a screen asked for.
enum class RewardedVideoEvent { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };

} // namespace Zibbet::AdsManagement
