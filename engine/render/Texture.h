#pragma once

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// An image the GPU samples. The pixels stay in memory and go to GL on first bind (and again after
// a change or a new context), so textures can be made at start-up, headless included.
// Shared by the 3D renderer and the UI toolkit.
class Texture {
public:
    using Painter = std::function<Bitmap()>;

    explicit Texture(Bitmap bitmap, TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp,
                     bool mipmaps = true);
    // A picture of this size painted when its pixels are first needed (a bind, a read, a write), so a
    // headless run, which draws nothing, never paints it. Once uploaded its pixels leave memory: they
    // are painted again only if read, or for a new context. A write makes it an ordinary texture.
    // The painter must give the same picture every time.
    Texture(int width, int height, Painter painter, TextureFilter filter = TextureFilter::Linear,
            TextureWrap wrap = TextureWrap::Clamp, bool mipmaps = true);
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
    const Bitmap& bitmap() const {
        Paint();
        return m_bitmap;
    }
    // Whether the pixels are in memory now (a painted texture's are not until needed).
    bool hasPixels() const { return !m_painter || m_painted; }

    // Texels count from the bottom left, as uv does; outside reads transparent black and writes
    // nothing. Changes go up on the next bind.
    glm::u8vec4 Texel(int x, int y) const;
    void SetTexel(int x, int y, glm::u8vec4 colour);
    // Copies a block of single-channel coverage in as white with that alpha (glyph bitmaps).
    void WriteAlpha(int x, int y, int width, int height, const std::uint8_t* alpha, int pitch);

    // Replaces all pixels, or a rectangle of them (rows from the top); uploaded on the next bind.
    void SetBitmap(Bitmap bitmap);
    // For a painted texture whose painter now paints a different picture: its pixels are painted
    // again when next needed.
    void Repaint();
    void UpdateRegion(int x, int y, int width, int height, const std::uint8_t* rgbaTopDown);

    // Whether every texel in the block from (x0, y0) to (x1, y1) (inclusive, from the bottom left) is
    // fully opaque; coordinates outside the texture wrap or clamp as sampling does. Known while the
    // pixels are in memory, and from the last upload of a painted texture; false when not known
    // (asking never paints).
    bool IsOpaque(int x0, int y0, int x1, int y1) const;
    bool mipmapped() const { return m_mipmaps; }
    TextureWrap wrap() const { return m_wrap; }

    // Binds to the texture unit and returns the GL name, uploading first when needed.
    // 0 when there is no GL context.
    unsigned Bind(int unit) const;

private:
    void Upload() const;
    void Paint() const;
    void StopPainting(); // before a write: the pixels are the texture's own from now on
    void FindOpaqueRuns(bool bottomUp = false) const; // bottomUp: the rows are turned over for GL

    mutable Bitmap m_bitmap;
    Painter m_painter;
    mutable bool m_painted = false;
    TextureFilter m_filter;
    TextureWrap m_wrap;
    bool m_mipmaps;
    mutable unsigned m_handle = 0;
    mutable std::uint64_t m_generation = 0;
    mutable bool m_dirty = true;
    // The runs of fully opaque texels (first and last column) at least a few texels long, row by
    // row from the bottom: row y's are from m_opaqueRowStarts[y] to m_opaqueRowStarts[y + 1].
    mutable std::vector<std::pair<std::uint16_t, std::uint16_t>> m_opaqueRuns;
    mutable std::vector<std::uint32_t> m_opaqueRowStarts;
    mutable bool m_opaqueKnown = false;
};

} // namespace Engine
