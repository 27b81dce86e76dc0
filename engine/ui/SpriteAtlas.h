#pragma once

#include "engine/ui/Sprite.h"

#include <memory>

namespace Engine::UI {

// Shared texture pages that the UI's small pictures are packed into, so that images drawn one after
// another draw from one texture, in one draw call. A picture is painted only when its page is first
// drawn or read (a headless run paints none); each keeps a border of texels copied from its opposite
// edges, so it samples as it would as a repeating texture of its own, mipmap levels included.
class SpriteAtlas {
public:
    static constexpr int PAGE_TEXELS = 512; // a page is this many texels wide and high
    static constexpr int PADDING = 4; // texels around each picture; places are multiples of it
    static constexpr int MAX_SIZE = 256; // larger pictures keep a texture of their own

    // A sprite of the whole picture, on a page of the shared atlas; null when the picture is too
    // large or has an odd side (its own mipmaps would differ from a packed one's).
    static std::shared_ptr<Sprite> Add(int width, int height, Texture::Painter painter);
    // The pages made so far (tests and figures).
    static int pageCount();
};

} // namespace Engine::UI
