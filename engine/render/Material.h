#pragma once

#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace Engine {

enum class BlendMode {
    Opaque,
    Transparent, // alpha blended, drawn after opaque things from far to near
    Additive,    // glows: adds its colour
};

// How a surface looks. Shared between renderers: change one material, every user changes.
struct Material {
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture; // none: plain colour
    glm::vec2 textureScale{1.0f};
    glm::vec2 textureOffset{0.0f};
    glm::vec3 emission{0.0f};         // added after lighting; lights the surface up on its own
    BlendMode blendMode = BlendMode::Opaque;
    float specular = 0.2f;            // strength of the soft highlight
    float smoothness = 0.4f;          // 0 broad highlight … 1 tight highlight
    bool unlit = false;               // colour and texture only, no light, shadow or fog shading
    bool doubleSided = false;
    bool fog = true;

    static std::shared_ptr<Material> Create(const glm::vec4& color);
    static std::shared_ptr<Material> Create(const glm::vec4& color, std::shared_ptr<Texture> texture);

    bool transparent() const { return blendMode != BlendMode::Opaque; }
};

} // namespace Engine
