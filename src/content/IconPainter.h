#pragma once

#include "engine/render/Bitmap.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace Zibbet {

// Paints a square icon from signed-distance shapes, back to front, with anti-aliased edges, since
// the game ships no art. Coordinates are pixels with y up; a distance is negative inside.
class IconPainter {
public:
    using Distance = std::function<float(glm::vec2)>;
    using Colouring = std::function<glm::vec4(glm::vec2)>;

    explicit IconPainter(int size);

    int size() const { return m_size; }
    // A shape in a colour graded from `bottom` to `top`, or coloured point by point.
    void Layer(const Distance& shape, glm::vec4 top, glm::vec4 bottom);
    void Layer(const Distance& shape, glm::vec4 colour) { Layer(shape, colour, colour); }
    void Layer(const Distance& shape, const Colouring& colour);
    // Makes the shape clear again, whatever was painted there.
    void Cut(const Distance& shape);

    Engine::Bitmap Picture() const; // rows from the top, straight alpha

    // The shapes the icons are made of.
    static float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
    static float Circle(glm::vec2 p, glm::vec2 centre, float radius);
    static float Star(glm::vec2 p, glm::vec2 centre, float outer, float inner);
    // A straight stroke from a to b, `radius` thick on each side, with round ends.
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);

private:
    int m_size;
    std::vector<glm::vec4> m_pixels; // premultiplied, y up
};

} // namespace Zibbet
