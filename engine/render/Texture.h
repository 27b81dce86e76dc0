#pragma once

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// An image the GPU samples. The pixels stay in memory and go to GL on first bind (and again after
// a change or a new context), so textures can be made at start-up, headless included.
// Shared by the 3D renderer and the UI toolkit.
class Texture {
public:
    explicit Texture(Bitmap bitmap, TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp,
                     bool mipmaps = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgbaTopDown,
                                               TextureFilter filter = TextureFilter::Linear,
                                               TextureWrap wrap = TextureWrap::Clamp, bool mipmaps = true);
    // Null (with a warning) when the file cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, TextureWrap wrap = TextureWrap::Clamp);
    // A 1 × 1 opaque white texture, the stand-in for "no texture".
    static const std::shared_ptr<Texture>& White();
    // A transparent texture to paint texel by texel, sampled as the UI samples: smooth, repeating
    // and mipmapped (text drawn smaller than its glyphs stays smooth). At least 1 × 1.
    static std::shared_ptr<Texture> Blank(int width, int height);

    int width() const { return m_bitmap.width; }
    int height() const { return m_bitmap.height; }
    const Bitmap& bitmap() const { return m_bitmap; }

    // Texels count from the bottom left, as uv does; outside reads transparent black and writes
    // nothing. Changes go up on the next bind.
    glm::u8vec4 Texel(int x, int y) const;
    void SetTexel(int x, int y, glm::u8vec4 colour);
    // Copies a block of single-channel coverage in as white with that alpha (glyph bitmaps).
    void WriteAlpha(int x, int y, int width, int height, const std::uint8_t* alpha, int pitch);

    // Replaces all pixels, or a rectangle of them (rows from the top); uploaded on the next bind.
    void SetBitmap(Bitmap bitmap);
    void UpdateRegion(int x, int y, int width, int height, const std::uint8_t* rgbaTopDown);

    // Binds to the texture unit and returns the GL name, uploading first when needed.
    // 0 when there is no GL context.
    unsigned Bind(int unit) const;

private:
    void Upload() const;

    Bitmap m_bitmap;
    TextureFilter m_filter;
    TextureWrap m_wrap;
    bool m_mipmaps;
    mutable unsigned m_handle = 0;
    mutable std::uint64_t m_generation = 0;
    mutable bool m_dirty = true;
};

} // namespace Engine
