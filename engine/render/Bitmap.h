#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

// Pixels in memory: 8-bit RGBA, rows from the top. What PNG files, screenshots and procedural
// textures are made of.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4

    Bitmap() = default;
    Bitmap(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 Pixel(int x, int y) const; // (0, 0) is the top left; outside reads transparent black
    void SetPixel(int x, int y, glm::u8vec4 colour);

    // Nothing (and a warning naming the file) when it is missing, not a PNG or damaged.
    static std::optional<Bitmap> LoadPng(const std::filesystem::path& path);
    bool SavePng(const std::filesystem::path& path) const;
};

} // namespace Engine
