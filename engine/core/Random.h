#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The engine's random source: one seedable generator, so a seeded run repeats exactly.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // minInclusive ≤ result < maxExclusive; returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // min ≤ result ≤ max (both ends included).
    static float Range(float min, float max);
    static float value(); // [0, 1]
    static std::mt19937_64& generator();
};

} // namespace Engine
