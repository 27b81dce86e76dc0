#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace Engine {

// What the device itself says its notch and rounded corners cover: nothing known on the desktop
// (the phone a window stands for is drawn with the reference phone's notch), the browser's safe-area
// insets in a page.
class DisplayInsets {
public:
    // Left, bottom, right and top, in the device's pixels.
    static std::optional<glm::vec4> Pixels();
};

} // namespace Engine
