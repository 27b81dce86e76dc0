#pragma once

#include "engine/ui/Sprite.h"

#include <memory>

namespace Engine::UI {

// White, anti-aliased shapes drawn into textures at start, since the game ships no art; images
// colour them. Each call with the same arguments returns the same shared sprite.
class ProceduralSprites {
public:
    // A rounded rectangle cut for 9-slicing: any image size keeps corners of this radius
    // (in canvas units when the image's pixelsPerUnitMultiplier is 1).
    static std::shared_ptr<Sprite> RoundedRect(int cornerRadius);
    // The outline of a rounded rectangle, `thickness` wide, 9-sliced as well.
    static std::shared_ptr<Sprite> RoundedFrame(int cornerRadius, int thickness);
    static std::shared_ptr<Sprite> Circle(int diameter);
    // A five-pointed star; innerRatio is the inner radius over the outer one.
    static std::shared_ptr<Sprite> Star(int diameter, float innerRatio = 0.45f);
};

} // namespace Engine::UI
