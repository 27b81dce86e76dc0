#include "publisher/mediation/MXRetryDelay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Moxitune {

int MXRetryDelay::NextAttempt(int attempt) {
    return attempt >= std::numeric_limits<int>::max() ? attempt : std::max(attempt, 0) + 1;
}

double MXRetryDelay::Seconds(int attempt) {
    // 2^1023 is the largest power of two a double holds; beyond it the wait is already forever.
    return std::ldexp(1.0, std::clamp(attempt, 0, DBL_MAX_EXP - 1));
}

} // namespace Moxitune
