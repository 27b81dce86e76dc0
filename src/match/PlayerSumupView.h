#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Zibbet {

// Whatever shows a player's name, rank and flag. The matchmaking display shows the opponent it
// found through one; the screens' player block is the one the game builds.
class PlayerSumupView : public Engine::Component {
public:
    virtual void SetNameRankAndFlag(const std::string& name, int rank, int flagIndex, bool isPlayer,
                                    bool isInternational) = 0;
};

} // namespace Zibbet
