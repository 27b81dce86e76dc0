/*
 * Counts rest down and reloads it on the tick that empties it; isEnd holds the end until the next
 * Tick or Reset.
 */
#include "core/Counter.h"

namespace Zibbet::Utils {

Counter::Counter(float threshold) : rest(threshold), m_threshold(threshold) {}

float Counter::completion() const {
    // By the time isEnd is set, rest has been reloaded, so the division alone would give 0.
    if (isEnd || m_threshold <= 0.0f) // a period of nothing is always complete
        return 1.0f;
    return 1.0f - rest / m_threshold;
}

float Counter::Tick(float amount) {
    isEnd = false;
    isStarted = true;
    rest -= amount;
    if (rest <= 0.0f) {
        isEnd = true;
        rest = m_threshold;
    }
    return rest;
}

void Counter::Stop() {
    isEnd = true;
    rest = m_threshold;
}

void Counter::Reset() {
    isStarted = false;
    isEnd = false;
    rest = m_threshold;
}

} // namespace Zibbet::Utils
