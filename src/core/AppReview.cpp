/*
 * Asks the store for an in-app review unless the configuration turns it off. A routine waits,
 * requests a ticket and launches the review with it, logging the outcome.
 */
#include "core/AppReview.h"

#include "core/ApplicationManager.h"

#include "engine/core/Log.h"

namespace Zibbet {

void AppReview::RequestReview() {
    if (ApplicationManager::config().game.appReview == 0)
        return;
    StartRoutine(RequestReviewCR());
}

Engine::Routine AppReview::RequestReviewCR() {
    Engine::Log::Info("app review request !!!!");
    m_reviewManager = std::make_unique<Engine::StoreReview>();
    co_await Engine::WaitForSeconds(WAIT_BEFORE_TICKET);
    bool ticketFailed = false;
    // The flag is read right after this call without waiting, so the ticket has to arrive during
    // the call.
    m_reviewManager->RequestReviewFlow([this, &ticketFailed](std::shared_ptr<Engine::StoreReview::Ticket> ticket) {
        // Must be tested before the move below empties the pointer.
        ticketFailed = !ticket;
        _playReviewInfo = std::move(ticket);
    });
    if (ticketFailed) {
        Engine::Log::Error("ERROR with app review request !!!!");
        co_return;
    }
    m_reviewManager->LaunchReviewFlow(_playReviewInfo, [this](bool succeeded) {
        _playReviewInfo.reset();
        if (succeeded)
            Engine::Log::Info("app review request VALIDATE !!!!");
        else
            Engine::Log::Error("ERROR with app review request !!!!");
    });
}

} // namespace Zibbet
