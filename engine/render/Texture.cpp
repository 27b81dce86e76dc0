/*
 * Keeps an image in memory with its top row first and turns it into a GL texture the first time it
 * is bound. Writes change the memory copy and mark it dirty, and the next bind then uploads the
 * whole picture once, however many writes came before. A texture with a painter produces its
 * pixels on demand and drops them after the upload, so code that touches the pixels has to paint
 * first. Each change of content also discards the table of opaque runs, which is rebuilt at an
 * upload or an opacity query.
 */
#include "engine/render/Texture.h"

#include "engine/render/DrawCounters.h"
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace Engine {

Texture::Texture(Bitmap bitmap, TextureFilter filter, TextureWrap wrap, bool mipmaps)
    : m_bitmap(std::move(bitmap)), m_filter(filter), m_wrap(wrap), m_mipmaps(mipmaps) {
    if (m_bitmap.empty())
        m_bitmap = Bitmap(1, 1, {255, 255, 255, 255});
}

Texture::Texture(int width, int height, Painter painter, TextureFilter filter, TextureWrap wrap, bool mipmaps)
    : m_painter(std::move(painter)), m_filter(filter), m_wrap(wrap), m_mipmaps(mipmaps) {
    // Just the size is set here, so width() and height() can answer before anything is painted.
    m_bitmap.width = std::max(width, 1);
    m_bitmap.height = std::max(height, 1);
}

// Const, because reads and uploads trigger it. It leaves the dirty flag alone, so painting again
// for a read causes no new upload.
void Texture::Paint() const {
    if (!m_painter || m_painted)
        return;
    Bitmap painted = m_painter();
    if (painted.empty())
        painted = Bitmap(m_bitmap.width, m_bitmap.height, {255, 255, 255, 255});
    m_bitmap = std::move(painted);
    m_painted = true;
}

// Paints before dropping the painter, so a partial write lands on the full picture. With the
// painter still set, the next upload would discard the written pixels.
void Texture::StopPainting() {
    Paint();
    m_painter = nullptr;
}

Texture::~Texture() {
    // A name from an earlier context may by now belong to another texture, so it is deleted only
    // while its own generation is current.
    if (m_handle && GraphicsDevice::available() && GraphicsDevice::generation() == m_generation)
        glDeleteTextures(1, &m_handle);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgbaTopDown,
                                             TextureFilter filter, TextureWrap wrap, bool mipmaps) {
    Bitmap image(width, height);
    if (rgbaTopDown)
        std::memcpy(image.rgba.data(), rgbaTopDown, image.rgba.size());
    return std::make_shared<Texture>(std::move(image), filter, wrap, mipmaps);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path, TextureWrap wrap) {
    auto image = Bitmap::LoadPng(path);
    if (!image)
        return nullptr;
    return std::make_shared<Texture>(std::move(*image), TextureFilter::Linear, wrap, true);
}

// One instance is shared by all callers, so writing to it would change it for each of them.
const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Bitmap(1, 1, {255, 255, 255, 255}), TextureFilter::Nearest,
                                                        TextureWrap::Clamp, false);
    return white;
}

std::shared_ptr<Texture> Texture::Blank(int width, int height) {
    return std::make_shared<Texture>(Bitmap(std::max(width, 1), std::max(height, 1)), TextureFilter::Linear,
                                     TextureWrap::Repeat, true);
}

glm::u8vec4 Texture::Texel(int x, int y) const {
    Paint();
    // Stored rows run from the top while y counts from the bottom: with height 8, y = 0 reads
    // stored row 7.
    return m_bitmap.Pixel(x, m_bitmap.height - 1 - y);
}

void Texture::SetTexel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= m_bitmap.width || y >= m_bitmap.height)
        return;
    StopPainting();
    m_bitmap.SetPixel(x, m_bitmap.height - 1 - y, colour);
    m_dirty = true;
    m_opaqueKnown = false;
}

// The first row of alpha lands on row y and later rows go upwards. The pitch is the distance in
// bytes between source rows and may exceed the width. Texels outside the texture are skipped by
// SetTexel.
void Texture::WriteAlpha(int x, int y, int width, int height, const std::uint8_t* alpha, int pitch) {
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            SetTexel(x + column, y + row, {255, 255, 255, alpha[row * pitch + column]});
}

void Texture::SetBitmap(Bitmap bitmap) {
    // No painting is needed first, since every pixel is replaced.
    m_painter = nullptr;
    m_bitmap = bitmap.empty() ? Bitmap(1, 1, {255, 255, 255, 255}) : std::move(bitmap);
    m_dirty = true;
    m_opaqueKnown = false;
}

void Texture::Repaint() {
    if (!m_painter)
        return;
    // Frees the pixels but keeps width and height, so the size stays known until the painter runs
    // again.
    m_bitmap.rgba = {};
    m_painted = false;
    m_dirty = true;
    m_opaqueKnown = false;
}

void Texture::UpdateRegion(int x, int y, int width, int height, const std::uint8_t* rgbaTopDown) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, m_bitmap.width), y1 = std::min(y + height, m_bitmap.height);
    if (!rgbaTopDown || x1 <= x0 || y1 <= y0)
        return;
    StopPainting();
    for (int row = y0; row < y1; ++row) {
        // The source keeps its unclipped row length. With x = -2 and width 5, x0 is 0 and x1 is 3:
        // each row skips two source texels and copies three.
        const std::uint8_t* source = rgbaTopDown + (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(width) +
                                                    static_cast<std::size_t>(x0 - x)) * 4;
        std::uint8_t* target = m_bitmap.rgba.data() +
                               (static_cast<std::size_t>(row) * static_cast<std::size_t>(m_bitmap.width) + static_cast<std::size_t>(x0)) * 4;
        std::memcpy(target, source, static_cast<std::size_t>(x1 - x0) * 4);
    }
    m_dirty = true;
    m_opaqueKnown = false;
}

unsigned Texture::Bind(int unit) const {
    if (!GraphicsDevice::available())
        return 0;
    if (m_generation != GraphicsDevice::generation()) {
        m_handle = 0; // the old name died with its context
        m_dirty = true;
    }
    // The unit is selected before uploading because Upload binds the texture too, and would
    // otherwise replace what another unit holds.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (m_dirty)
        Upload();
    glBindTexture(GL_TEXTURE_2D, m_handle);
    DrawCounters::CountBind();
    return m_handle;
}

void Texture::FindOpaqueRuns(bool bottomUp) const {
    // Shorter runs could only hold up a rectangle too small to hide anything worth the test.
    constexpr int SHORTEST = 4;
    m_opaqueRuns.clear();
    m_opaqueRowStarts.assign(static_cast<std::size_t>(m_bitmap.height) + 1, 0);
    m_opaqueKnown = true;
    // Columns are stored in 16 bits, so a wider image gets no runs. The table still counts as
    // known, with every row empty, and IsOpaque answers false.
    if (m_bitmap.width > 0xFFFF || m_bitmap.rgba.empty())
        return;
    for (int y = 0; y < m_bitmap.height; ++y) {
        m_opaqueRowStarts[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(m_opaqueRuns.size());
        const std::uint8_t* line = m_bitmap.rgba.data() + static_cast<std::size_t>(bottomUp ? y : m_bitmap.height - 1 - y) *
                                                          static_cast<std::size_t>(m_bitmap.width) * 4;
        for (int x = 0; x < m_bitmap.width;) {
            if (line[x * 4 + 3] != 255) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < m_bitmap.width && line[x * 4 + 3] == 255)
                ++x;
            // A run has both ends included: opaque columns 2 to 6 give (2, 6). The minimum shrinks
            // with the width, so a 1 × 1 opaque texture still has its run.
            if (x - first >= std::min(SHORTEST, m_bitmap.width))
                m_opaqueRuns.emplace_back(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(x - 1));
        }
    }
    // The extra last entry closes the top row's range, so row + 1 is a valid index for every row.
    m_opaqueRowStarts.back() = static_cast<std::uint32_t>(m_opaqueRuns.size());
}

bool Texture::IsOpaque(int x0, int y0, int x1, int y1) const {
    const int width = m_bitmap.width, height = m_bitmap.height;
    if (!m_opaqueKnown && hasPixels())
        FindOpaqueRuns();
    if (!m_opaqueKnown || static_cast<int>(m_opaqueRowStarts.size()) != height + 1 || x1 < x0 || y1 < y0)
        return false;
    const bool repeat = m_wrap == TextureWrap::Repeat;
    // The second modulo handles negative coordinates, where % keeps the sign: -1 in a size of 8
    // becomes 7.
    auto place = [repeat](int at, int size) { return repeat ? ((at % size) + size) % size : std::clamp(at, 0, size - 1); };
    // The columns to look at, wrapped into the texture: one span, or two when it wraps around.
    int spans[2][2];
    int spanCount = 1;
    if (repeat && x1 - x0 + 1 >= width) {
        spans[0][0] = 0, spans[0][1] = width - 1;
    } else {
        // With width 8, columns 6 to 9 wrap to a = 6 and b = 1, giving the spans 6 to 7 and 0 to
        // 1.
        const int a = place(x0, width), b = place(x1, width);
        if (a <= b) {
            spans[0][0] = a, spans[0][1] = b;
        } else {
            spans[0][0] = a, spans[0][1] = width - 1;
            spans[1][0] = 0, spans[1][1] = b;
            spanCount = 2;
        }
    }
    const int rows = repeat ? std::min(y1 - y0 + 1, height) : y1 - y0 + 1;
    for (int i = 0; i < rows; ++i) {
        const auto row = static_cast<std::size_t>(place(y0 + i, height));
        for (int span = 0; span < spanCount; ++span) {
            bool covered = false;
            // Runs are as long as they can be, so an opaque span lies within a single one and
            // neighbours need no joining. Spans in runs too short to be recorded count as not
            // opaque.
            for (std::uint32_t run = m_opaqueRowStarts[row]; run < m_opaqueRowStarts[row + 1] && !covered; ++run)
                covered = m_opaqueRuns[run].first <= spans[span][0] && spans[span][1] <= m_opaqueRuns[run].second;
            if (!covered)
                return false;
        }
    }
    return true;
}

void Texture::Upload() const {
    if (!m_handle) {
        glGenTextures(1, &m_handle);
        // Recorded together with the name, so that Bind and the destructor can tell whether it
        // belongs to the current context.
        m_generation = GraphicsDevice::generation();
    }
    glBindTexture(GL_TEXTURE_2D, m_handle);
    Paint();
    // GL's first row is the bottom one; uv (0, 0) then samples the image's bottom left, as the
    // meshes' uvs and the UI's rectangles expect. A painted texture's pixels are dropped after the
    // upload, so they are turned over in place rather than copied.
    const std::size_t stride = static_cast<std::size_t>(m_bitmap.width) * 4;
    std::vector<std::uint8_t> flipped;
    if (m_painter) {
        // Swapping half the rows is enough: with height 5, rows 0 and 4 and rows 1 and 3 change
        // places, and row 2 stays.
        for (int row = 0; row < m_bitmap.height / 2; ++row)
            std::swap_ranges(m_bitmap.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * stride),
                             m_bitmap.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row + 1) * stride),
                             m_bitmap.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(m_bitmap.height - 1 - row) * stride));
    } else {
        // An ordinary texture keeps its pixels for later reads and writes, which expect the top
        // row first, so a copy is turned over instead.
        flipped.resize(m_bitmap.rgba.size());
        for (int row = 0; row < m_bitmap.height; ++row)
            std::memcpy(flipped.data() + static_cast<std::size_t>(m_bitmap.height - 1 - row) * stride,
                        m_bitmap.rgba.data() + static_cast<std::size_t>(row) * stride, stride);
    }
    if (!m_opaqueKnown) // while the pixels are at hand: a painted texture drops them below
        FindOpaqueRuns(m_painter != nullptr);
    // Rows are tightly packed. An alignment of 8, for example, would make GL read a 3-texel row of
    // 12 bytes as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_bitmap.width, m_bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 m_painter ? m_bitmap.rgba.data() : flipped.data());
    const GLint magnify = m_filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the minifying filter must not be a mipmap one, as GL's default is, or the
    // texture would be incomplete.
    GLint minify = magnify;
    if (m_mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minify = m_filter == TextureFilter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    const GLint wrap = m_wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_dirty = false;
    if (m_painter) { // the GPU has the picture: the painter can make it again if it is ever needed
        // These rows are now upside down for GL, so they must not be read as the picture. Clearing
        // m_painted makes the next read paint them afresh, top row first.
        m_bitmap.rgba = {};
        m_painted = false;
    }
}

} // namespace Engine
