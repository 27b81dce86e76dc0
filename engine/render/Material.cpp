/*
 * Creates shared materials and picks their blend mode from the colour.
 */
#include "engine/render/Material.h"

namespace Engine {

std::shared_ptr<Material> Material::Create(const glm::vec4& color) {
    auto material = std::make_shared<Material>();
    material->color = color;
    // Alpha 0.3 gives Transparent, 1.0 Opaque. Texture alpha is not examined, so a see-through
    // texture needs its mode set by the caller.
    material->blendMode = color.a < 1.0f ? BlendMode::Transparent : BlendMode::Opaque;
    return material;
}

std::shared_ptr<Material> Material::Create(const glm::vec4& color, std::shared_ptr<Texture> texture) {
    auto material = Create(color);
    material->texture = std::move(texture);
    return material;
}

} // namespace Engine
