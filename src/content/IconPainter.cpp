/*
 * Paints a square picture in memory from distance functions, which give pixels to a shape's edge
 * and are negative inside it. Each layer blends over what earlier calls left and a cut removes
 * from it, so the order of calls decides the result. Until the final conversion, colours are
 * premultiplied by alpha and y points up.
 */
#include "content/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace Zibbet {

IconPainter::IconPainter(int size) : m_size(size), m_pixels(static_cast<std::size_t>(size * size), glm::vec4(0.0f)) {}

void IconPainter::Layer(const Distance& shape, glm::vec4 top, glm::vec4 bottom) {
    const float height = static_cast<float>(m_size);
    Layer(shape, [=](glm::vec2 p) { return glm::mix(bottom, top, p.y / height); });
}

void IconPainter::Layer(const Distance& shape, const Colouring& colour) {
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Smooths the edge over one pixel: a distance of -0.5 or less covers it fully, 0
            // covers half and 0.5 or more nothing.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0.0f)
                continue;
            const glm::vec4 c = colour(p);
            glm::vec4& pixel = m_pixels[static_cast<std::size_t>(y * m_size + x)];
            const float alpha = c.a * coverage;
            // Half-transparent white on an empty pixel stores 0.5 in all four channels.
            pixel = glm::vec4(glm::vec3(c) * alpha + glm::vec3(pixel) * (1.0f - alpha), alpha + pixel.a * (1.0f - alpha));
        }
}

void IconPainter::Cut(const Distance& shape) {
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            // Scaling colour and alpha together keeps the pixel premultiplied.
            m_pixels[static_cast<std::size_t>(y * m_size + x)] *= 1.0f - coverage;
        }
}

Engine::Bitmap IconPainter::Picture() const {
    Engine::Bitmap picture(m_size, m_size);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            const glm::vec4 p = m_pixels[static_cast<std::size_t>(y * m_size + x)];
            // Undoes the premultiplication; an empty pixel would divide by zero, so it becomes
            // black. The row is flipped on writing.
            const glm::vec3 straight = p.a > 0.0f ? glm::vec3(p) / p.a : glm::vec3(0.0f);
            picture.SetPixel(x, m_size - 1 - y, glm::u8vec4(byte(straight.r), byte(straight.g), byte(straight.b), byte(p.a)));
        }
    return picture;
}

float IconPainter::RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
    // Measures to a box shrunk by the radius, then subtracts the radius, which rounds the corners.
    // The min term supplies the negative distances inside.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float IconPainter::Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float IconPainter::Star(glm::vec2 p, glm::vec2 centre, float outer, float inner) {
    // Five points: distance to the polygon through alternating outer and inner corners.
    const glm::vec2 d = p - centre;
    const float angle = std::atan2(d.x, d.y);
    const float sector = 6.2831853f / 10.0f;
    // Folds the circle into repeats of 72 degrees: 0 and 72 both give 0, a tip, while 36 gives a
    // full sector, a notch.
    const float local = std::fmod(std::fabs(angle) + sector, 2.0f * sector) - sector;
    const float t = std::fabs(local) / sector;
    return glm::length(d) - (outer + (inner - outer) * t);
}

float IconPainter::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 along = b - a;
    // The floor avoids dividing by zero when both ends coincide; the shape is then a circle around
    // a.
    const float t = std::clamp(glm::dot(p - a, along) / std::max(glm::dot(along, along), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - a - along * t) - radius;
}

} // namespace Zibbet
