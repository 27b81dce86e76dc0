#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace Engine {

// The phone a desktop run stands for: the screen the game sees, whatever the window's size, and the
// part of it a notch and a home bar leave free: what the device says (DisplayInsets, in a page), or
// else tall phones (twice as high as wide or more) have both, in the proportions of the reference
// phone, and shorter ones have neither.
struct PhoneScreen {
    static constexpr int REFERENCE_WIDTH = 1242;
    static constexpr int REFERENCE_HEIGHT = 2688;
    static constexpr int MAX_SIDE = 16384;

    glm::ivec2 size{REFERENCE_WIDTH, REFERENCE_HEIGHT};

    // Width over height.
    float aspect() const { return static_cast<float>(size.x) / static_cast<float>(size.y); }
    // x, y from the bottom left, width, height in the phone's pixels.
    glm::vec4 safeArea() const;
    // Makes Screen this phone.
    void Apply() const;

    // "WxH" (like 1080x2340) with both sides from 1 to MAX_SIDE; nothing for anything else.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
};

} // namespace Engine
