#pragma once

namespace Zibbet {

// The game's own rating window, as the rate prompt sees it. The screen that is the window
// registers itself with RatePrompt::SetWindow while it exists.
class RatePromptWindow {
public:
    virtual ~RatePromptWindow() = default;
    virtual void ShowRatePromptWindow() = 0;
};

} // namespace Zibbet
