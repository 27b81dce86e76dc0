/*
 * Hands over the counts so far and resets them to zero.
 */
#include "engine/render/DrawCounters.h"

#include <utility>

namespace Engine {

DrawCounts DrawCounters::Take() { return std::exchange(s_counts, DrawCounts{}); }

} // namespace Engine
