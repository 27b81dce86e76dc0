/*
 * Turns the page's measured safe-area insets into a vector ordered left, bottom, right, top, or
 * nothing when the page has none.
 */
#include "engine/platform/DisplayInsets.h"

#include <emscripten.h>

namespace Engine {

// The page measures env(safe-area-inset-*) before the game starts (web/index.html).
EM_JS(int, web_safe_area_inset, (int side), {
    const insets = Module.safeAreaInsets;
    return insets ? Math.round([insets.left, insets.bottom, insets.right, insets.top][side]) : -1;
});

std::optional<glm::vec4> DisplayInsets::Pixels() {
    glm::vec4 insets;
    for (int side = 0; side < 4; ++side) {
        // Zero is a real inset (no notch on that side); only a negative number means unmeasured.
        const int pixels = web_safe_area_inset(side);
        if (pixels < 0)
            return std::nullopt;
        insets[side] = static_cast<float>(pixels);
    }
    return insets;
}

} // namespace Engine
