#pragma once

#include "content/LevelDefinition.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Zibbet {

// The place a level is played in, from its definition: the sky, fog, sun and ambient light, the
// ground and the lane, and the set its environment names (backyard, park, beach, tailgate, barn,
// night stadium, lakeside, snowy cabin), with as many spectators as its crowd density asks.
// Built under the level's root, so it goes when the level goes; does nothing where nothing is drawn.
class LevelScenery {
public:
    // The set's root carries this tag, so that a developer tool can swap it for another.
    static constexpr const char* ENVIRONMENT_TAG = "Enviro";

    static void Build(Engine::GameObject& levelRoot, const LevelDefinition& definition);
    // The environments a definition may name, in a fixed order.
    static std::vector<std::string> EnvironmentNames();
    // What the ground of an environment is made of: "grass", "sand", "asphalt", "dirt" or "snow".
    static std::string GroundName(const std::string& environment);
};

} // namespace Zibbet
