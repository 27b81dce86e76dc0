#pragma once

#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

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
    // A coin in shades of grey (rim, face, inner ring, embossed star): tint it gold or silver.
    static std::shared_ptr<Sprite> Coin(int diameter);

    // A flag of equal stripes in their own colours (not cached: flags are few and made once),
    // with an optional emblem in the middle.
    enum class Emblem { None, Circle, Star };
    struct FlagDesign {
        std::vector<glm::vec4> stripes; // top to bottom, or left to right when vertical
        bool vertical = false;
        Emblem emblem = Emblem::None;
        glm::vec4 emblemColor{1.0f};
    };
    static std::shared_ptr<Sprite> Flag(const FlagDesign& design, int width = 96, int height = 64);
};

} // namespace Engine::UI
