#include "match/DistanceScoreLevel.h"

#include "core/ApplicationManager.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace Zibbet {

int DistanceScoreLevel::GetScoreByDistance(glm::vec3 pos) const {
    if (!m_holeCenter)
        return 0;
    const float dist = glm::distance(m_holeCenter->position(), pos);
    const auto& game = ApplicationManager::config().game;
    // The two arrays are authored together; a longer one's extra entries are ignored.
    const std::size_t bands = std::min(game.scoreDistanceArray.size(), game.scoreArray.size());
    for (std::size_t i = 0; i < bands; ++i)
        if (dist < game.scoreDistanceArray[i])
            return game.scoreArray[i];
    return 0;
}

} // namespace Zibbet
