#pragma once

#include "content/LevelDefinition.h"

namespace Zibbet {

// The sky and fog of the level on stage, as the renderer reads them.
struct SceneEnvironment {
    static inline LevelDefinition current;
};

} // namespace Zibbet
