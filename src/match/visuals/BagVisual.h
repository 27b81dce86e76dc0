#pragma once

#include "content/ContentModel.h"

#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Zibbet {

// A bag's cushion: a soft slab the size of the catalogue's width and thickness, lying along the
// throw like the bag's body, its cloth painted in the item's style and colours.
class BagVisual {
public:
    static constexpr float LENGTH = 0.56f;

    static void Build(Engine::GameObject& root, const ContentModel& model, const std::string& cacheKey);
    // The painted cloth, shared by every bag of the same item.
    static std::shared_ptr<Engine::Texture> Cloth(const ContentModel& model, const std::string& cacheKey);
};

} // namespace Zibbet
