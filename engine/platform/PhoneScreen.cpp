/*
 * Describes a phone's screen to the rest of the engine. ParseSize reads a size from text, safeArea
 * works out the rectangle clear of notch and home bar, and Apply passes both to Screen. Nothing is
 * cached, so safeArea follows the current size and insets at each call.
 */
#include "engine/platform/PhoneScreen.h"

#include "engine/platform/DisplayInsets.h"
#include "engine/platform/Screen.h"

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

// The reference phone's notch and home bar, in its pixels.
constexpr float NOTCH_SHARE = 126.0f / PhoneScreen::REFERENCE_HEIGHT;
constexpr float HOME_BAR_SHARE = 102.0f / PhoneScreen::REFERENCE_HEIGHT;

// The whole text must be the number, so "1x2x3" fails on its second side, "2x3".
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > PhoneScreen::MAX_SIDE)
        return std::nullopt;
    return value;
}

} // namespace

glm::vec4 PhoneScreen::safeArea() const {
    const glm::vec2 pixels(size);
    // A device that tells its own insets is believed, clamped to its screen.
    if (const auto insets = DisplayInsets::Pixels()) {
        // The insets are used as left, bottom, right, top. Capping each at 45% of its side leaves
        // at least a tenth free: 100 of 1000 pixels.
        const glm::vec4 inside = glm::clamp(*insets, glm::vec4(0.0f), glm::vec4(pixels, pixels) * 0.45f);
        return {inside.x, inside.y, pixels.x - inside.x - inside.z, pixels.y - inside.y - inside.w};
    }
    if (pixels.y < 2.0f * pixels.x)
        return {0.0f, 0.0f, pixels.x, pixels.y};
    // Rounded to whole pixels: a height of 2340 gives 89 below and 110 above, leaving 2141.
    const float bottom = std::round(pixels.y * HOME_BAR_SHARE);
    const float top = std::round(pixels.y * NOTCH_SHARE);
    return {0.0f, bottom, pixels.x, pixels.y - bottom - top};
}

void PhoneScreen::Apply() const {
    Screen::SetFixedSize(size.x, size.y);
    Screen::SetSafeArea(safeArea());
}

std::optional<glm::ivec2> PhoneScreen::ParseSize(std::string_view text) {
    const auto split = text.find_first_of("xX");
    if (split == std::string_view::npos)
        return std::nullopt;
    const auto width = ParseSide(text.substr(0, split));
    const auto height = ParseSide(text.substr(split + 1));
    if (!width || !height)
        return std::nullopt;
    return glm::ivec2(*width, *height);
}

} // namespace Engine
