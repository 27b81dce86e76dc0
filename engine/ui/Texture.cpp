/*
 * Holds four bytes per pixel in row order, with sizes raised to at least 1. Pixel writes and the
 * version counter are separate steps, so a caller of SetPixel has to call MarkChanged once its
 * edits are done.
 */
#include "engine/ui/Texture.h"

#include <algorithm>

namespace Engine::UI {

Texture::Texture(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height * 4, 0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) : Texture(width, height) {
    // Data of any other size is ignored, leaving the image transparent black.
    if (rgba.size() == m_pixels.size())
        m_pixels = std::move(rgba);
}

std::shared_ptr<Texture> Texture::External(unsigned glName, int width, int height) {
    // The buffer stays at one pixel whatever size is reported, which is why SetPixel refuses
    // external textures.
    auto texture = std::make_shared<Texture>(1, 1);
    texture->m_width = std::max(width, 1);
    texture->m_height = std::max(height, 1);
    texture->m_externalName = glName;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_externalName)
        return;
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

void Texture::WriteAlpha(int x, int y, int width, int height, const std::uint8_t* alpha, int pitch) {
    // Rows of alpha lie pitch bytes apart; pixels falling outside the texture are dropped.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            SetPixel(x + column, y + row, 255, 255, 255, alpha[row * pitch + column]);
    MarkChanged();
}

} // namespace Engine::UI
