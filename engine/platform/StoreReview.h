#pragma once

#include <functional>
#include <memory>

namespace Engine {

// The store's in-app review service. A desktop has no store, so this stand-in answers at once:
// whether the ticket request and the review flow succeed are settings (tests, --headless runs).
class StoreReview {
public:
    struct Ticket {
        int id = 0;
    };
    using TicketCallback = std::function<void(std::shared_ptr<Ticket> ticket)>; // null: failed
    using FlowCallback = std::function<void(bool succeeded)>;

    void RequestReviewFlow(const TicketCallback& done) const;
    void LaunchReviewFlow(const std::shared_ptr<Ticket>& ticket, const FlowCallback& done) const;

    static void SetOutcome(bool ticketSucceeds, bool flowSucceeds);
    static int ticketsIssued();
    static int flowsLaunched();
};

} // namespace Engine
