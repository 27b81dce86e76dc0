#pragma once

#include "match/ThrowType.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine {
class World;
}

namespace Zibbet {

class ClassicLevel;

// A development aid for tuning: throws single opponent bags on the level's empty board, headless,
// through the real physics, and reports where each one came to rest and what it scored.
class ThrowLab {
public:
    struct Result {
        int score = -1;                // -1: the bag did not come to rest in time
        glm::vec3 restPosition{0.0f};  // in spawn-point coordinates
        double flightSeconds = 0.0;
    };
    // How often each score came out, and the mean.
    struct Tally {
        std::array<int, 4> counts{};
        int unfinished = 0;
        int throws = 0;
        void Add(const Result& result);
        double Share(int score) const { return throws ? static_cast<double>(counts[static_cast<std::size_t>(score)]) / throws : 0.0; }
        double Mean() const;
    };

    ThrowLab(Engine::World& world, ClassicLevel& level) : m_world(world), m_level(level) {}

    Result Throw(ThrowType throwType, double maxSeconds = 8.0);
    // The opponent's reference swipe of that quality made by the player's hand: a player bag, a
    // quick slide on the screen under the configuration's control scheme, the real swipe rules.
    Result ThrowByHand(ThrowType throwType, double maxSeconds = 8.0);

private:
    template <class ThrowCall>
    Result Run(const char* bagTemplate, ThrowCall&& throwCall, double maxSeconds);

    Engine::World& m_world;
    ClassicLevel& m_level;
};

} // namespace Zibbet
