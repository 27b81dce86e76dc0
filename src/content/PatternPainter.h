#pragma once

#include "engine/render/Bitmap.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Zibbet {

// Where a pattern is painted: the picture's size, how long the surface is for its width (so dots
// stay round), and the hole a board's deck has (centre in uv, radius in widths; 0 for none).
struct PatternCanvas {
    int width = 128;
    int height = 128;
    float aspect = 1.0f;
    glm::vec2 hole{0.5f, 0.5f};
    float holeRadius = 0.0f;
};

// Paints the catalogue's named styles (stripe, checker, camo, marble, galaxy …) with an item's
// palette, so every bag and board gets its own cloth or deck without any art files. An unknown
// style paints the primary colour with a border of the second, never nothing.
class PatternPainter {
public:
    static Engine::Bitmap Paint(const std::string& style, const std::vector<glm::vec4>& colors, const PatternCanvas& canvas);
};

} // namespace Zibbet
