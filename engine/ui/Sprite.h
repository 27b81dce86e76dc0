#pragma once

#include "engine/ui/Rect.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>

namespace Engine::UI {

// A region of a texture, with the borders that stay unstretched when an image is 9-sliced.
// Region and borders are in texture pixels (y up from the region's bottom); pixelsPerUnit says
// how many texture pixels make one canvas unit when a sliced image draws its corners.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect region;                  // the whole texture when empty
    glm::vec4 border{0.0f};       // left, bottom, right, top
    float pixelsPerUnit = 1.0f;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, const glm::vec4& border = {});

    Rect pixelRegion() const;
    // The region as texture coordinates (0..1, v up).
    Rect uvRegion() const;
    glm::vec2 size() const { return pixelRegion().size; }
    // A texel of the region, counted from its bottom left (a sprite may share its texture).
    glm::u8vec4 Texel(int x, int y) const;
};

} // namespace Engine::UI
