#pragma once

#include "publisher/mediation/sdk/AdPresenter.h"

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <optional>

namespace Engine {
class GameObject;
namespace UI {
class Text;
class Image;
} // namespace UI
} // namespace Engine

namespace Moxitune {

// A full-screen test advertisement over the game: a countdown, a progress strip and a close
// button. It ends watched when the countdown runs out; closing it early ends it unwatched, which
// gives no reward.
class WindowAdPresenter : public AdPresenter {
public:
    ~WindowAdPresenter() override;
    void Present(const AdPresentation& ad, Finished finished) override;
    void Tick(double unscaledTimeNow) override;
    bool IsPresenting() const override { return m_current.has_value(); }

    // The close button, for tests and tools that drive it without a finger.
    void PressClose();

private:
    struct Showing {
        AdPresentation ad;
        Finished finished;
        std::optional<double> startedAt; // set on the first tick
    };
    void BuildOverlay(const AdPresentation& ad);
    void End(bool watchedToEnd);

    std::optional<Showing> m_current;
    Engine::Ref<Engine::GameObject> m_overlay;
    Engine::Ref<Engine::UI::Text> m_countdown;
    Engine::Ref<Engine::UI::Image> m_progress;
    Engine::Subscription m_closeClicked;
};

} // namespace Moxitune
