#pragma once

#include <glm/glm.hpp>

namespace Zibbet {

// One colour per side of a match, wherever the side is shown: the score blocks, the pop-ups over
// the bags, the turn banner, the result tables and the bags themselves. The player is red, as the
// first bag every player owns is; the opponent throws blue bags.
struct SideColors {
    static constexpr glm::vec4 PLAYER{0.93f, 0.26f, 0.27f, 1.0f};
    static constexpr glm::vec4 PLAYER_DARK{0.55f, 0.08f, 0.12f, 1.0f};
    static constexpr glm::vec4 OPPONENT{0.13f, 0.46f, 0.98f, 1.0f};
    static constexpr glm::vec4 OPPONENT_DARK{0.05f, 0.22f, 0.58f, 1.0f};
    static constexpr glm::vec4 OPPONENT_BAG{0.12f, 0.36f, 0.80f, 1.0f}; // cloth reads darker under the lights
};

} // namespace Zibbet
