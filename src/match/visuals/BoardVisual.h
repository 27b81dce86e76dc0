#pragma once

#include "content/ContentModel.h"

namespace Engine {
class GameObject;
}

namespace Zibbet {

// The board as the player sees it: the slanted deck with its hole where the physics has them,
// painted in the item's style, on an apron and legs in its third colour.
class BoardVisual {
public:
    static void Build(Engine::GameObject& root, const ContentModel& model, const std::string& cacheKey);
};

} // namespace Zibbet
