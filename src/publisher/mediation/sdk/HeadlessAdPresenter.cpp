/*
 * Plays an advertisement without drawing it: Present stores it, the first Tick fixes its end time,
 * and End reports the result once a Tick reaches that time or CloseEarly is called.
 */
#include "publisher/mediation/sdk/HeadlessAdPresenter.h"

namespace Moxitune {

void HeadlessAdPresenter::Present(const AdPresentation& ad, Finished finished) {
    if (m_current)
        End(false); // a new advertisement replaces one still on screen
    m_current = Showing{ad, std::move(finished), std::nullopt};
}

void HeadlessAdPresenter::Tick(double unscaledTimeNow) {
    if (!m_current)
        return;
    if (!m_current->endsAt)
        m_current->endsAt = unscaledTimeNow + m_current->ad.durationSeconds;
    if (unscaledTimeNow >= *m_current->endsAt - 1e-9)
        End(true);
}

void HeadlessAdPresenter::CloseEarly() {
    if (m_current)
        End(false);
}

void HeadlessAdPresenter::End(bool watchedToEnd) {
    // Moved out before the reset, so a callback that presents another advertisement finds the slot
    // empty and its new entry is kept.
    Finished finished = std::move(m_current->finished);
    m_current.reset();
    if (finished)
        finished(watchedToEnd);
}

} // namespace Moxitune
