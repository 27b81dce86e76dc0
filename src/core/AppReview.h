#pragma once

#include "engine/core/Component.h"
#include "engine/platform/StoreReview.h"

#include <memory>

namespace Zibbet {

// Asks the store for its in-app review sheet after a won level (the game manager calls it), when
// the configuration's `appReview` allows it.
class AppReview : public Engine::Component {
public:
    static constexpr float WAIT_BEFORE_TICKET = 1.0f;

    void RequestReview();
    bool hasTicket() const { return _playReviewInfo != nullptr; }

private:
    Engine::Routine RequestReviewCR();

    std::unique_ptr<Engine::StoreReview> m_reviewManager;
    std::shared_ptr<Engine::StoreReview::Ticket> _playReviewInfo;
};

} // namespace Zibbet
