#pragma once

#include "content/LevelType.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Zibbet {

// One money target of a bonus stage: a hole lying on the field, or a pick-up hanging in the air.
struct MoneyTargetDefinition {
    enum class Kind { Hole, Pickup, BigPickup };
    Kind kind = Kind::Hole;
    glm::vec3 position{0.0f}; // in the level's frame, where the bag is thrown from near the origin
    float value = 0.0f;
};

// The authored look of one level template: where it is played and how the sky and fog read.
// The template of that name builds the level's objects from it.
struct LevelDefinition {
    std::string templateName;
    std::string displayName;
    LevelType levelType = LevelType::ClassicLevel;
    std::string environment;        // environment set the renderer dresses the stage with
    glm::vec4 skyTopColor{0.35f, 0.55f, 0.85f, 1.0f};
    glm::vec4 skyHorizonColor{0.8f, 0.88f, 0.95f, 1.0f};
    glm::vec4 fogColor{0.8f, 0.88f, 0.95f, 1.0f};
    glm::vec2 fogRange{30.0f, 120.0f};
    glm::vec4 groundColor{0.35f, 0.6f, 0.3f, 1.0f};
    glm::vec4 lightColor{1.0f, 0.97f, 0.9f, 1.0f};
    float crowdDensity = 0.0f;      // 0 no spectators, 1 a full stand
    std::vector<MoneyTargetDefinition> moneyTargets; // bonus stages only
    bool threeHoles = false;        // a bonus stage of three money holes and no board
};

} // namespace Zibbet
