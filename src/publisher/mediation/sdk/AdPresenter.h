#pragma once

#include <functional>
#include <string>

namespace Moxitune {

struct AdPresentation {
    std::string format;    // "INTER", "REWARDED", "APPOPEN"
    std::string adUnitId;
    std::string placement;
    double durationSeconds = 5.0;
};

// Puts a full-screen advertisement in front of the player and says how it ended: watched to the
// end (true) or closed early (false). The headless one lets it run its duration on the virtual
// clock; a windowed one (a test advertisement with a countdown and a close button) plugs in here.
class AdPresenter {
public:
    using Finished = std::function<void(bool watchedToEnd)>;
    virtual ~AdPresenter() = default;
    virtual void Present(const AdPresentation& ad, Finished finished) = 0;
    virtual void Tick(double unscaledTimeNow) = 0;
    virtual bool IsPresenting() const = 0;
};

} // namespace Moxitune
