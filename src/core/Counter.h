#pragma once

namespace Zibbet::Utils {

// A repeating countdown: each tick takes an amount off what is left of the period; the tick that
// empties it reports the end (isEnd, for that tick only) and reloads the full period. What a tick
// overshoots by is dropped, not carried into the next period.
class Counter {
public:
    Counter(float threshold); // implicit on purpose: `Counter spawn = 2.0f;`

    float threshold() const { return m_threshold; }
    // 0 at the start of a period, growing to 1 at its end (1 while isEnd).
    float completion() const;

    float Tick(float amount); // returns what is left (the full period after an end)
    void Stop();              // ends the period now
    void Reset();             // back to fresh, not started

    operator float() const { return m_threshold; }
    // Both count down: `counter - dt` and `counter + dt` each perform Tick(dt).
    float operator+(float amount) { return Tick(amount); }
    float operator-(float amount) { return Tick(amount); }

    float rest;
    bool isStarted = false;
    bool isEnd = false;

private:
    float m_threshold;
};

} // namespace Zibbet::Utils
