#pragma once

namespace Moxitune {

// The waits between failed ad loads: 2^attempt seconds (2, 4, 8, 16, ...), doubling without an upper
// bound. The attempt count saturates instead of overflowing, and the delay stays a finite positive
// number however many loads failed.
class MXRetryDelay {
public:
    static int NextAttempt(int attempt);
    static double Seconds(int attempt);
};

} // namespace Moxitune
