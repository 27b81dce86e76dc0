/*
 * Creates sprites and converts their region between texels and texture coordinates. Without a
 * texture, reads give white and the uv region is the full 0..1 square.
 */
#include "engine/ui/Sprite.h"

namespace Engine::UI {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const glm::vec4& border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

Rect Sprite::pixelRegion() const {
    // With neither region nor texture there is no size to fall back on, so the empty region is
    // returned.
    if (!region.empty() || !texture)
        return region;
    return {glm::vec2(0.0f), glm::vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height()))};
}

glm::u8vec4 Sprite::Texel(int x, int y) const {
    if (!texture)
        return glm::u8vec4(255);
    const Rect pixels = pixelRegion();
    // For a region starting at (10, 20), Texel(2, 3) reads (12, 23); x and y are not checked
    // against the region's size.
    return texture->Texel(static_cast<int>(pixels.min.x) + x, static_cast<int>(pixels.min.y) + y);
}

Rect Sprite::uvRegion() const {
    if (!texture)
        return {glm::vec2(0.0f), glm::vec2(1.0f)};
    const glm::vec2 textureSize(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    const Rect pixels = pixelRegion();
    return {pixels.min / textureSize, pixels.size / textureSize};
}

} // namespace Engine::UI
