#pragma once

#include "content/UnlockableContentScriptable.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Zibbet {

// A tournament opponent: a federation of the national map or a nation of the world map. Flags are
// drawn from flagPattern and flagColors; the sprite fields name the generated resources.
struct FederationInfo {
    std::string name;
    std::string shortName;
    std::string sprite;         // large flag
    std::string texture;        // flag texture for the stadium
    std::string miniFlagSprite; // small flag
    std::string boardSprite;    // board emblem
    glm::vec4 color{1.0f};
    UnlockableContentPtr unlockableContent; // the prize; never empty after loading
    std::string flagPattern;
    std::vector<glm::vec4> flagColors;
    // Column and row of its tile on the tournament map, roughly where it lies; (-1, -1) = not placed.
    glm::ivec2 mapTile{-1, -1};
};

} // namespace Zibbet
