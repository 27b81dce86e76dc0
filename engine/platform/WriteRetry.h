#pragma once

#include <algorithm>
#include <utility>

namespace Engine {

// The rhythm of a write that keeps failing (a full or read-only disk): the first failure of a run
// is the one worth a log line, and each further attempt waits twice as long as the one before, so
// a broken disk costs neither thousands of log lines nor a write every frame.
class WriteRetry {
public:
    static constexpr double FIRST_DELAY = 1.5;
    static constexpr double LONGEST_DELAY = 60.0;

    // Records a failed attempt at the given time (seconds on any steady clock). True for the
    // first failure of a run: the caller logs that one only.
    bool Failed(double now) {
        ++m_failures;
        m_nextAttempt = now + delaySeconds();
        return m_failures == 1;
    }
    // Records a success; the number of failures it ends (0 when all was well).
    int Succeeded() { return std::exchange(m_failures, 0); }

    bool failing() const { return m_failures > 0; }
    int failures() const { return m_failures; }
    // Whether an attempt may be made now: always while writes succeed.
    bool Due(double now) const { return m_failures == 0 || now >= m_nextAttempt; }
    // The wait before the next attempt after the failures so far.
    double delaySeconds() const {
        double delay = FIRST_DELAY;
        for (int i = 1; i < m_failures && delay < LONGEST_DELAY; ++i)
            delay *= 2.0;
        return std::min(delay, LONGEST_DELAY);
    }

private:
    int m_failures = 0;
    double m_nextAttempt = 0.0;
};

} // namespace Engine
