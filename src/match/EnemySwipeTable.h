#pragma once

#include "match/ThrowType.h"

#include <glm/glm.hpp>

namespace Zibbet {

// The opponent's swipe for a throw quality, in reference pixels (x sideways, y forward), drawn from
// the table of the board in play.
class EnemySwipeTable {
public:
    static glm::vec2 Draw(ThrowType throwType, int cohortBoardSize);

private:
    static glm::vec2 DrawLargeBoard(ThrowType throwType);
    static glm::vec2 DrawStandardBoard(ThrowType throwType);
};

} // namespace Zibbet
