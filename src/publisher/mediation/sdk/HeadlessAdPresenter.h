#pragma once

#include "publisher/mediation/sdk/AdPresenter.h"

#include <optional>

namespace Moxitune {

// Nothing on screen: the advertisement ends, watched, when its duration has passed.
// CloseEarly() stands for the player pressing the close button.
class HeadlessAdPresenter : public AdPresenter {
public:
    void Present(const AdPresentation& ad, Finished finished) override;
    void Tick(double unscaledTimeNow) override;
    bool IsPresenting() const override { return m_current.has_value(); }
    void CloseEarly();

private:
    struct Showing {
        AdPresentation ad;
        Finished finished;
        std::optional<double> endsAt; // set on the first tick
    };
    void End(bool watchedToEnd);

    std::optional<Showing> m_current;
};

} // namespace Moxitune
