#pragma once

#include <string>

namespace Moxitune {

// The A/B test the player is in, as the server described it.
struct MXABTest {
    std::string Id;
    std::string Name;
    std::string StartTs;
    std::string EndTs;
    std::string MaturationTime;
    std::string Cohort;
    std::string AppId;
    std::string Type;
    std::string Platform;
    std::string Build;
    std::string Status;
    std::string Quality;
    std::string LastUpdateUserId;
    std::string UpdateTime;
};

} // namespace Moxitune
