#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UIMesh.h"

#include <memory>
#include <vector>

namespace Engine::UI {

// Everything the UI draws in one frame, in screen pixels and in draw order: one vertex and index
// buffer, cut into batches that share a texture and a clip rectangle.
struct UIFrame {
    struct Batch {
        std::shared_ptr<Texture> texture;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        bool clipped = false;
        Rect clip; // screen pixels, when clipped
    };
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

} // namespace Engine::UI
