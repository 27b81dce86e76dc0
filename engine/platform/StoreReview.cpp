/*
 * Answers review requests inside the call itself, from two outcome switches, and counts tickets
 * and launches. The ticket handed to the first callback is what LaunchReviewFlow needs. All
 * instances share the switches and counters.
 */
#include "engine/platform/StoreReview.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
bool s_ticketSucceeds = true;
bool s_flowSucceeds = true;
int s_ticketsIssued = 0;
int s_flowsLaunched = 0;
} // namespace

void StoreReview::RequestReviewFlow(const TicketCallback& done) const {
    std::shared_ptr<Ticket> ticket;
    // A failed request uses up no id, and the first ticket gets id 1.
    if (s_ticketSucceeds)
        ticket = std::make_shared<Ticket>(Ticket{++s_ticketsIssued});
    if (done)
        done(ticket);
}

void StoreReview::LaunchReviewFlow(const std::shared_ptr<Ticket>& ticket, const FlowCallback& done) const {
    const bool succeeded = ticket && s_flowSucceeds;
    if (ticket) {
        // A launch set to fail still counts; a null ticket doesn't.
        ++s_flowsLaunched;
        Log::Info("StoreReview - the review sheet would show now");
    }
    if (done)
        done(succeeded);
}

void StoreReview::SetOutcome(bool ticketSucceeds, bool flowSucceeds) {
    s_ticketSucceeds = ticketSucceeds;
    s_flowSucceeds = flowSucceeds;
}

int StoreReview::ticketsIssued() { return s_ticketsIssued; }

int StoreReview::flowsLaunched() { return s_flowsLaunched; }

} // namespace Engine
