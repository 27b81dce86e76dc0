#pragma once

#include "match/ClassicLevel.h"

namespace Zibbet {

// A classic match whose bags also score by how close they come to rest to the hole.
class DistanceScoreLevel : public ClassicLevel {
public:
    Engine::Transform* m_holeCenter = nullptr; // authored

    int GetScoreByDistance(glm::vec3 pos) const;
};

} // namespace Zibbet
