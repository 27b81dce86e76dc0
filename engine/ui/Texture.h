#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::UI {

// An RGBA8 image the UI draws from, kept on the CPU so that it can be built, tested and edited
// headless; the UI renderer uploads it (again) whenever its version changes. A texture can also
// stand for a GL texture made elsewhere (a render target), given by its name.
class Texture {
public:
    Texture(int width, int height);                       // transparent black
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> External(unsigned glName, int width, int height);
    static const std::shared_ptr<Texture>& White();       // 1 × 1 opaque white

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    std::uint64_t version() const { return m_version; }
    unsigned externalName() const { return m_externalName; }

    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Copies a block of single-channel coverage in as white with that alpha (glyph bitmaps).
    void WriteAlpha(int x, int y, int width, int height, const std::uint8_t* alpha, int pitch);
    void MarkChanged() { ++m_version; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 1;
    unsigned m_externalName = 0;
};

} // namespace Engine::UI
