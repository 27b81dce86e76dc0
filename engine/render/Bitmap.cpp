/*
 * Holds images as tightly packed RGBA bytes and moves them to and from PNG files through libpng.
 * Loading reads the header first, sizes a Bitmap from it and decodes straight into its buffer.
 * Saving encodes into a byte string, which FileIO then writes. A libpng or write failure is logged
 * as a warning and reported through the return value.
 */
#include "engine/render/Bitmap.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

#include <png.h>

#include <algorithm>

namespace Engine {

// Negative sizes count as 0, which leaves an empty buffer. The factors are widened before
// multiplying, so a large image does not overflow int.
Bitmap::Bitmap(int w, int h, glm::u8vec4 fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

glm::u8vec4 Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // Rows follow each other without padding: in an image 10 wide, pixel (3, 2) starts at byte (2
    // * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Bitmap::SetPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[i] = colour.r;
    rgba[i + 1] = colour.g;
    rgba[i + 2] = colour.b;
    rgba[i + 3] = colour.a;
}

std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& path) {
    // libpng's simplified API converts every PNG flavour (palette, grey, 16-bit) to RGBA for us.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.string().c_str())) {
        Log::Warning("Could not read the PNG '" + path.string() + "': " + png.message);
        return std::nullopt;
    }
    // Must come after the header read, which fills in the file's own format, and before the
    // finish, which converts to the one set here. The stride of 0 below means rows without gaps,
    // as Bitmap keeps them.
    png.format = PNG_FORMAT_RGBA;
    Bitmap image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        Log::Warning("The PNG '" + path.string() + "' is damaged: " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

bool Bitmap::SavePng(const std::filesystem::path& path) const {
    if (empty()) {
        Log::Warning("Not saving an empty image to '" + path.string() + "'");
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    // Encoded in memory and written by us: the library's own file writer removes the path when a
    // write fails, which would take a device or someone's file given as the output with it.
    png_alloc_size_t size = 0;
    // With no buffer given, this pass only works out the size needed; the second one writes the
    // bytes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        Log::Warning("Could not encode the PNG '" + path.string() + "': " + png.message);
        return false;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        Log::Warning("Could not encode the PNG '" + path.string() + "': " + png.message);
        return false;
    }
    // The second pass sets size to the bytes really written, so any surplus is cut off.
    bytes.resize(size);
    std::string error;
    if (!FileIO::WriteOutput(path, bytes, &error)) {
        Log::Warning("Could not write the PNG: " + error);
        return false;
    }
    return true;
}

} // namespace Engine
