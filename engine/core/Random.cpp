#include "engine/core/Random.h"

namespace Engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 engine(std::random_device{}());
    return engine;
}

void Random::Seed(std::uint64_t seed) { generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Own arithmetic rather than a std distribution, so a seed gives the same draws everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = generator()();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1: both 0 and 1 can come out.
    return static_cast<float>(generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

} // namespace Engine
